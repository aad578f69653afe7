#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/FrameProfile.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactTracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btBroadphasePair;
struct btCollisionAlgorithmCreateFunc;
struct btDispatcherInfo;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Rigidbody;
class VolumeDistance;
struct PhysicsBody;
struct PhysicsVolume;

// The simulation of one run, owned by the Runtime. Components join and leave it through their
// lifecycle; each fixed step it follows the Transforms that code moved, simulates, writes the dynamic
// bodies back and then tells contacts and triggers that began or ended. A contact begins when two
// volumes touch (a point at or inside the surface) and ends once they are more than 1 cm apart, so a
// resting or pushed body does not end and begin again whenever the solver nudges it clear. Each is
// told to both sides in handle order, the second side even when the first one's reaction switched
// either volume off.
//
// Sleeping: bodies left alone may fall asleep (debris at rest costs nothing); a body whose Transform
// code has moved, or that has been kinematic, never sleeps again, and neither do the volumes that
// follow a body. Statics stay asleep and are re-placed by hand when their Transform moves; they sit in
// a collision world of their own, so a city of standing buildings adds nothing to a step's loops. (Bullet
// orders the bodies of an island with an unstable sort over every object of its world, so where
// statics sit changes the solver's order, and with it the float results, of bodies in one island.)
class PhysicsWorld {
public:
    explicit PhysicsWorld(FrameProfile& profile);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: follow the Transforms, simulate, write back, then deliver the events.
    void Step(float deltaTime);
    // See Physics::OverlapSpheres.
    void OverlapSpheres(std::span<const Vector3> centres, float radius, std::vector<Collider*>& found);
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);

    // Called by the components.
    void EnableVolume(Collider& collider);
    void DisableVolume(Collider& collider);
    void DestroyVolume(Collider& collider);
    void VolumeShapeChanged(Collider& collider);
    void VolumeTriggerChanged(Collider& collider);
    void EnableBody(Rigidbody& rigidbody);
    void DisableBody(Rigidbody& rigidbody);
    void BodySettingsChanged(Rigidbody& rigidbody);
    // A force or velocity woke the body.
    void BodyWoken() { boundsFresh_ = false; }
    // The switched-on body a volume belongs to: on its own object, else the nearest parent's.
    static Rigidbody* AttachedBody(const Collider& collider);

private:
    static PhysicsBody* FindOwner(const Collider& collider);
    static PhysicsVolume* ChooseSolid(const PhysicsBody& body);
    static Collider* SwitchedOn(ObjectId collider);
    void MarkOwnBody(const Collider& collider);

    // Brings the Bullet world in line with the components and their Transforms.
    void Sync();
    void Refresh(PhysicsBody& body);
    void Resolve(PhysicsVolume& volume);
    void Uninstall(PhysicsVolume& volume);
    void RebuildShape(PhysicsVolume& volume);
    void InstallBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    void ApplySettings(PhysicsBody& body);
    void PlaceFresh(PhysicsBody& body);
    void FollowTransform(PhysicsBody& body);
    void FollowTransform(PhysicsVolume& volume);
    void AddVolumeObject(PhysicsVolume& volume);
    void AddNewStatics();
    btCollisionWorld& WorldOf(const PhysicsVolume& volume);
    void FollowMoved(const std::vector<ObjectId>& moved);

    void WriteBack();
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    void CollectTouching();
    void AddIfTouching(const btCollisionObject& a, const btCollisionObject& b, float distance,
                       const Vector3& point);
    // Who hears of a contact on one side: every Behaviour on the volume's object, and on its body's
    // object when that is another.
    struct Side {
        ObjectId collider;
        ObjectId rigidbody;
        std::vector<ObjectId> listeners;
    };
    void Deliver(const ContactPair& pair, bool begin);
    static void SideOf(const Collider& collider, Side& side);
    static void Tell(const Side& self, const Side& other, const ContactPair& pair, bool begin);

    // Records first: they must outlive the Bullet world, whose destructor still reads its objects.
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<PhysicsVolume>> volumes_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;  // the analytic test, both ways round
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<VolumeDistance> distance_;  // for triggers and sphere queries
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // Static volumes live here, on the same broadphase and dispatcher: they meet the dynamic world's
    // objects and queries as before, but the step's per-object loops never walk them.
    std::unique_ptr<btCollisionWorld> statics_;
    ContactTracker contacts_;
    FrameProfile& profile_;
    // Kept from step to step, so a step does not allocate.
    std::vector<PhysicsBody*> movedBodies_;
    std::vector<PhysicsVolume*> movedVolumes_;
    std::vector<PhysicsVolume*> newStatics_;             // resolved in this sync, to be added together
    std::vector<ContactPair> touching_, began_, ended_;  // touching_ fills during the step
    Side firstSide_, secondSide_;
    // Nothing has touched Bullet's broadphase or woken a body since the queries' last bounds pass.
    bool boundsFresh_ = false;
    Vector3 gravity_{0, -9.81f, 0};
    bool structureDirty_ = false;
};

}  // namespace engine
