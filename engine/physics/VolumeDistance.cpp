/*
 * Measures the signed gap between two Bullet collision objects from their shapes and world
 * transforms alone. Measure picks the formula by shape type, swapping its arguments if need be so
 * that the sphere comes first. Two helpers compute their case directly, while the box case goes
 * through one Bullet algorithm object that the constructor builds and every call reuses.
 */
#include "engine/physics/VolumeDistance.h"

namespace engine {

namespace {

int ShapeType(const btCollisionObject& object) {
    return object.getCollisionShape()->getShapeType();
}

btScalar SphereSphere(const btCollisionObject& a, const btCollisionObject& b) {
    const btScalar apart = (a.getWorldTransform().getOrigin() - b.getWorldTransform().getOrigin()).length();
    return apart - (static_cast<const btSphereShape*>(a.getCollisionShape())->getRadius() +
                    static_cast<const btSphereShape*>(b.getCollisionShape())->getRadius());
}

// From the sphere's centre to the capsule's axis segment, less both radii.
btScalar SphereCapsule(const btCollisionObject& sphere, const btCollisionObject& capsule) {
    const auto& round = static_cast<const btSphereShape&>(*sphere.getCollisionShape());
    const auto& shape = static_cast<const btCapsuleShape&>(*capsule.getCollisionShape());
    // Into the capsule's own frame, where its axis runs along one coordinate through the origin.
    const btVector3 centre = capsule.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
    const int up = shape.getUpAxis();
    btVector3 onAxis(0, 0, 0);
    // The nearest axis point is the centre's height held to the segment. With a y axis, half
    // height 1, both radii 0.5 and the centre at (2, 3, 0), it is (0, 1, 0) and the result is
    // sqrt(8) - 1, about 1.83.
    onAxis[up] = btClamped(centre[up], -shape.getHalfHeight(), shape.getHalfHeight());
    return (centre - onAxis).length() - round.getRadius() - shape.getRadius();
}

}  // namespace

// Members are built in the order they are declared, so the manifold must stay declared before the
// algorithm that takes its pointer.
VolumeDistance::VolumeDistance()
    : unusedManifold_(std::make_unique<btPersistentManifold>()),
      sphereBox_(std::make_unique<btSphereBoxCollisionAlgorithm>(
          unusedManifold_.get(), btCollisionAlgorithmConstructionInfo(nullptr, 0), nullptr, nullptr, false)) {
}

VolumeDistance::~VolumeDistance() = default;

bool VolumeDistance::Measure(const btCollisionObject& a, const btCollisionObject& b, btScalar& distance) {
    const int typeA = ShapeType(a), typeB = ShapeType(b);
    // Comes before the sphere checks, so an empty shape gets an answer against a shape of any
    // type.
    if (typeA == EMPTY_SHAPE_PROXYTYPE || typeB == EMPTY_SHAPE_PROXYTYPE) {
        distance = BT_LARGE_FLOAT;
        return true;
    }
    // Recurses once at most: the swapped call has a sphere first and goes on to the switch.
    if (typeA != SPHERE_SHAPE_PROXYTYPE) return typeB == SPHERE_SHAPE_PROXYTYPE && Measure(b, a, distance);
    switch (typeB) {
        case SPHERE_SHAPE_PROXYTYPE:
            distance = SphereSphere(a, b);
            return true;
        case BOX_SHAPE_PROXYTYPE:
            distance = SphereBox(a, b);
            return true;
        case CAPSULE_SHAPE_PROXYTYPE:
            distance = SphereCapsule(a, b);
            return true;
        default:
            return false;
    }
}

// Bullet's own test, which rounds the box's edges by its margin as its other tests do.
btScalar VolumeDistance::SphereBox(const btCollisionObject& sphere, const btCollisionObject& box) {
    const btCollisionObjectWrapper boxWrap(nullptr, box.getCollisionShape(), &box, box.getWorldTransform(),
                                           -1, -1);
    btVector3 onBox, normal;
    btScalar distance = BT_LARGE_FLOAT;
    // The last argument is the distance beyond which Bullet's test gives up, so a huge one keeps
    // far pairs measured.
    sphereBox_->getSphereDistance(&boxWrap, onBox, normal, distance, sphere.getWorldTransform().getOrigin(),
                                  static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius(),
                                  BT_LARGE_FLOAT);
    return distance;
}

}  // namespace engine
