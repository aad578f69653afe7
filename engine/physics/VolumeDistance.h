#pragma once

// Private to the physics module: pulls in Bullet.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <memory>

namespace engine {

// The signed distance between the surfaces of two volumes, below zero where they overlap, for the pairs
// of shapes that have a closed form: a sphere against a box, a sphere or a capsule. A body with no solid
// volume (an empty shape) is never near anything. Nothing is kept between calls: no pair algorithm, no
// contact points, so triggers and sphere queries cost one test per nearby volume.
class VolumeDistance {
public:
    VolumeDistance();
    ~VolumeDistance();
    VolumeDistance(const VolumeDistance&) = delete;
    VolumeDistance& operator=(const VolumeDistance&) = delete;

    // False, and `distance` untouched, for any other pair of shapes.
    bool Measure(const btCollisionObject& a, const btCollisionObject& b, btScalar& distance);

private:
    btScalar SphereBox(const btCollisionObject& sphere, const btCollisionObject& box);

    // Bullet's sphere-box test, asked for the distance alone. Given a manifold it never makes one of its
    // own; it never touches this one.
    std::unique_ptr<btPersistentManifold> unusedManifold_;
    std::unique_ptr<btSphereBoxCollisionAlgorithm> sphereBox_;
};

}  // namespace engine
