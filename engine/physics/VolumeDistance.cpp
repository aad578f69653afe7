#include "engine/physics/VolumeDistance.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereSphereCollisionAlgorithm.h>

#include <algorithm>

namespace engine {

namespace {

int ShapeType(const btCollisionObject& object) {
    return object.getCollisionShape()->getShapeType();
}

// From the sphere's centre to the capsule's axis segment, less both radii.
btScalar SphereCapsule(const btCollisionObject& sphere, const btCollisionObject& capsule) {
    const auto& round = static_cast<const btSphereShape&>(*sphere.getCollisionShape());
    const auto& shape = static_cast<const btCapsuleShape&>(*capsule.getCollisionShape());
    const btVector3 centre = capsule.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
    const int up = shape.getUpAxis();
    btVector3 onAxis(0, 0, 0);
    onAxis[up] = btClamped(centre[up], -shape.getHalfHeight(), shape.getHalfHeight());
    return (centre - onAxis).length() - round.getRadius() - shape.getRadius();
}

}  // namespace

VolumeDistance::VolumeDistance() : unusedManifold_(std::make_unique<btPersistentManifold>()) {
    unusedManifold_->setContactBreakingThreshold(BT_LARGE_FLOAT);
    const btCollisionAlgorithmConstructionInfo info(nullptr, 0);
    sphereBox_ =
        std::make_unique<btSphereBoxCollisionAlgorithm>(unusedManifold_.get(), info, nullptr, nullptr, false);
    sphereSphere_ =
        std::make_unique<btSphereSphereCollisionAlgorithm>(unusedManifold_.get(), info, nullptr, nullptr);
}

VolumeDistance::~VolumeDistance() = default;

bool VolumeDistance::Measure(const btCollisionObject& a, const btCollisionObject& b, btScalar& distance) {
    const int typeA = ShapeType(a), typeB = ShapeType(b);
    if (typeA == EMPTY_SHAPE_PROXYTYPE || typeB == EMPTY_SHAPE_PROXYTYPE) {
        distance = BT_LARGE_FLOAT;
        return true;
    }
    if (typeA != SPHERE_SHAPE_PROXYTYPE) return typeB == SPHERE_SHAPE_PROXYTYPE && Measure(b, a, distance);
    switch (typeB) {
        case SPHERE_SHAPE_PROXYTYPE:
            distance = Run(*sphereSphere_, a, b);
            return true;
        case BOX_SHAPE_PROXYTYPE:
            distance = Run(*sphereBox_, a, b);
            return true;
        case CAPSULE_SHAPE_PROXYTYPE:
            distance = SphereCapsule(a, b);
            return true;
        default:
            return false;
    }
}

btScalar VolumeDistance::Run(btCollisionAlgorithm& test, const btCollisionObject& sphere,
                             const btCollisionObject& other) {
    const btCollisionObjectWrapper first(nullptr, sphere.getCollisionShape(), &sphere,
                                         sphere.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper second(nullptr, other.getCollisionShape(), &other,
                                          other.getWorldTransform(), -1, -1);
    struct Closest final : btManifoldResult {
        using btManifoldResult::btManifoldResult;
        btScalar distance = BT_LARGE_FLOAT;
        void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
            distance = std::min(distance, depth);
        }
    } closest(&first, &second);
    closest.m_closestPointDistanceThreshold = BT_LARGE_FLOAT;  // the sphere test reports pairs apart too
    closest.setPersistentManifold(unusedManifold_.get());
    test.processCollision(&first, &second, info_, &closest);
    return closest.distance;
}

}  // namespace engine
