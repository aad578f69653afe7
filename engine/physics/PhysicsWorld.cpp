#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsVolume.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VolumeDistance.h"

namespace engine {

namespace {

using Role = PhysicsVolume::Role;

// How far apart two volumes that touched may drift before their contact ends.
constexpr float kStaysTouching = 0.01f;

// A btRigidBody carries its PhysicsBody, every other object its PhysicsVolume; the query probe neither.
PhysicsBody* BodyOf(const btCollisionObject* object) {
    if (const btRigidBody* rigid = btRigidBody::upcast(object))
        return static_cast<PhysicsBody*>(rigid->getUserPointer());
    const auto* volume = static_cast<const PhysicsVolume*>(object->getUserPointer());
    return volume ? volume->body : nullptr;
}

PhysicsVolume* VolumeOf(const btCollisionObject* object) {
    if (const btRigidBody* rigid = btRigidBody::upcast(object)) {
        const auto* body = static_cast<const PhysicsBody*>(rigid->getUserPointer());
        return body ? body->solid : nullptr;
    }
    return static_cast<PhysicsVolume*>(object->getUserPointer());
}

// The usual group and mask test, and never two volumes of one body: a body's own followers must not
// push it.
struct SameBodyFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
        return !body || body != BodyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    }
};

// Bullet's dispatcher, with the world whose pairs it takes through the near callback.
struct WorldDispatcher final : btCollisionDispatcher {
    WorldDispatcher(btCollisionConfiguration* configuration, PhysicsWorld& world)
        : btCollisionDispatcher(configuration), world(world) {}
    PhysicsWorld& world;
};

struct Filter {
    int group;
    int mask;
};

// Statics see everything but statics; followers are moved by code and must see static buildings too.
Filter FilterOf(const PhysicsVolume& volume) {
    if (volume.role == Role::Static)
        return {btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter};
    return {
        volume.collider->isTrigger() ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::KinematicFilter,
        btBroadphaseProxy::AllFilter};
}

btTransform Pose(const Vector3& position, const Quaternion& rotation, const Vector3& offset) {
    return btTransform(ToBullet(rotation), ToBullet(position + rotation * offset));
}

Vector3 ScaledCenter(const PhysicsVolume& volume) {
    return volume.scale * volume.collider->center();
}

template <class Record>
void EraseRecord(std::vector<std::unique_ptr<Record>>& records, Record& record) {
    const size_t index = record.index;
    if (index != records.size() - 1) {
        std::swap(records[index], records.back());
        records[index]->index = index;
    }
    records.pop_back();
}

// Bullet's pools of contact manifolds and pair algorithms are written through when the world is made, so
// every page of them costs a launch a page fault; its default of 4,096 each was a quarter of a launch's own
// time. Triggers keep neither, so a bundled level holds at most 43 manifolds and 54 algorithms at once;
// Bullet takes more from the heap should a pool run out.
std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

// Bullet rebalances the tree of resting objects by a share of its size every step for a while after
// any object comes to rest, so a big city paid for every bonus that landed. Statics are added in an
// order that keeps that tree balanced (AddNewStatics), so one pass a step is enough.
//
// A moving object's bounds in the tree reach ahead of it by a quarter of its size, so that the monster's wide
// sensors are re-filed, and matched against the city, every few metres instead of every step. Looser
// bounds only find pairs earlier: a pair is tested when the real bounds meet.
std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->m_fupdates = 0;
    broadphase->m_prediction = 0.5f;
    return broadphase;
}

void AddBehavioursOf(const GameObject& object, std::vector<ObjectId>& ids) {
    for (const auto& component : object.components()) {
        if (component->hasLifecycle()) ids.push_back(component->id());
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(FrameProfile& profile)
    : configuration_(MakeConfiguration()),
      distance_(std::make_unique<VolumeDistance>()),
      dispatcher_(std::make_unique<WorldDispatcher>(configuration_.get(), *this)),
      broadphase_(MakeBroadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<SameBodyFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      statics_(
          std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())),
      profile_(profile) {
    world_->setGravity(ToBullet(gravity_));
    // Sleeping statics are not re-bounded every step; FollowTransform re-bounds the ones code moved.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_->setNearCallback(NearCallback);
    // Bullet's default runs GJK for a sphere against a box; the closed form is exact and far cheaper, and
    // it is what the monster's trigger spheres and every sphere query meet among the city's boxes.
    auto swapped = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    swapped->m_swapped = true;
    sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_ = std::move(swapped);
    for (const bool closestPoints : {false, true}) {
        auto add = closestPoints ? &btCollisionDispatcher::registerClosestPointsCreateFunc
                                 : &btCollisionDispatcher::registerCollisionCreateFunc;
        (dispatcher_.get()->*add)(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
        (dispatcher_.get()->*add)(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
    }
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!Finite(gravity)) {
        Debug::LogError("Physics gravity must be finite");
        return;
    }
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    boundsFresh_ = false;  // sleeping bodies wake
    for (const auto& body : bodies_) {
        if (body->rigidbody->useGravity()) {
            body->body->setGravity(ToBullet(gravity));
            body->body->activate();
        }
    }
}

// --- components joining and leaving ---

void PhysicsWorld::EnableVolume(Collider& collider) {
    if (!collider.handle_) {
        auto volume = std::make_unique<PhysicsVolume>();
        volume->world = this;
        volume->collider = &collider;
        volume->transform = collider.transform();
        volume->id = collider.id();
        volume->index = volumes_.size();
        collider.handle_ = volume.get();
        collider.transform()->CountPhysicsRecords(1);
        volumes_.push_back(std::move(volume));
    }
    collider.handle_->enabled = true;
    collider.handle_->needsResolve = true;
    MarkOwnBody(collider);
}

void PhysicsWorld::DisableVolume(Collider& collider) {
    PhysicsVolume* volume = collider.handle_;
    if (!volume) return;
    volume->enabled = false;
    volume->needsResolve = false;
    Uninstall(*volume);
    MarkOwnBody(collider);
}

void PhysicsWorld::DestroyVolume(Collider& collider) {
    PhysicsVolume* volume = collider.handle_;
    if (!volume) return;
    Uninstall(*volume);
    collider.handle_ = nullptr;
    collider.transform()->CountPhysicsRecords(-1);
    EraseRecord(volumes_, *volume);
}

void PhysicsWorld::VolumeShapeChanged(Collider& collider) {
    collider.handle_->shapeDirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::VolumeTriggerChanged(Collider& collider) {
    PhysicsVolume& volume = *collider.handle_;
    if (!volume.enabled) return;
    // A solid volume turned trigger stops being its body's shape, and the other way round.
    Uninstall(volume);
    volume.needsResolve = true;
    MarkOwnBody(collider);
}

void PhysicsWorld::EnableBody(Rigidbody& rigidbody) {
    auto body = std::make_unique<PhysicsBody>();
    body->world = this;
    body->rigidbody = &rigidbody;
    body->transform = rigidbody.transform();
    body->index = bodies_.size();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, &body->emptyShape);
    body->body = std::make_unique<btRigidBody>(info);
    body->body->setUserPointer(body.get());
    ApplySettings(*body);  // forces and impulses given before the next sync already see them
    rigidbody.handle_ = body.get();
    rigidbody.transform()->CountPhysicsRecords(1);
    bodies_.push_back(std::move(body));
    // Volumes on its object and below now belong to it (unless a nearer body holds them).
    for (Collider* collider : rigidbody.GetComponentsInChildren<Collider>()) {
        if (collider->handle_ && collider->handle_->enabled) collider->handle_->needsResolve = true;
    }
    structureDirty_ = true;
}

void PhysicsWorld::DisableBody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.handle_;
    if (!body) return;
    RemoveBody(*body);
    const std::vector<PhysicsVolume*> attached = body->volumes;
    for (PhysicsVolume* volume : attached) {
        Uninstall(*volume);
        volume->needsResolve = true;
    }
    structureDirty_ = true;
    rigidbody.handle_ = nullptr;
    rigidbody.transform()->CountPhysicsRecords(-1);
    EraseRecord(bodies_, *body);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rigidbody) {
    PhysicsBody& body = *rigidbody.handle_;
    if (rigidbody.isKinematic()) body.codeMoved = true;
    if (body.installed)
        InstallBody(body);  // the filter group follows kinematic, so it goes in again
    else
        ApplySettings(body);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) {
    const PhysicsBody* body = FindOwner(collider);
    return body ? body->rigidbody : nullptr;
}

PhysicsBody* PhysicsWorld::FindOwner(const Collider& collider) {
    for (const GameObject* object = collider.gameObject(); object; object = object->parent()) {
        // Every volume of a new scene asks this up its chain of parents: no type test for plain components.
        for (const auto& component : object->components()) {
            if (!component->physical()) continue;
            if (auto* rigidbody = ComponentCast<Rigidbody>(component.get()); rigidbody && rigidbody->handle_)
                return rigidbody->handle_;
        }
    }
    return nullptr;
}

// The first switched-on solid volume on the body's own object, in component order.
PhysicsVolume* PhysicsWorld::ChooseSolid(const PhysicsBody& body) {
    for (const auto& component : body.rigidbody->gameObject()->components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider && collider->handle_ && collider->handle_->enabled && !collider->isTrigger())
            return collider->handle_;
    }
    return nullptr;
}

void PhysicsWorld::MarkOwnBody(const Collider& collider) {
    if (auto* rigidbody = collider.GetComponent<Rigidbody>(); rigidbody && rigidbody->handle_)
        rigidbody->handle_->needsRefresh = true;
    structureDirty_ = true;
}

// --- bringing Bullet in line ---

void PhysicsWorld::Sync() {
    const bool structureChanged = structureDirty_;
    if (structureDirty_) {
        structureDirty_ = false;
        // Shapes first (bodies take their solid's), then bodies (they pick their solid), then roles.
        for (const auto& volume : volumes_) {
            if (volume->enabled && volume->shapeDirty) RebuildShape(*volume);
        }
        for (const auto& body : bodies_) {
            if (body->needsRefresh || !body->installed) Refresh(*body);
        }
        for (const auto& volume : volumes_) {
            if (volume->enabled && volume->needsResolve) Resolve(*volume);
        }
        AddNewStatics();
    }
    std::vector<ObjectId>& moved = World::Current().movedTransforms();
    if (structureChanged) {
        for (const auto& body : bodies_) FollowTransform(*body);
        for (const auto& volume : volumes_) FollowTransform(*volume);
    } else {
        FollowMoved(moved);
    }
    for (ObjectId id : moved) {
        if (auto* transform = static_cast<Transform*>(Object::Resolve(id))) transform->ClearMoved();
    }
    moved.clear();
}

// Only what code moved can have left its place: the bodies and volumes on moved Transforms, in the
// order of the full pass (bodies, then volumes, each in list order), so that Bullet sees the same calls.
void PhysicsWorld::FollowMoved(const std::vector<ObjectId>& moved) {
    movedBodies_.clear();
    movedVolumes_.clear();
    for (ObjectId id : moved) {
        const auto* transform = static_cast<const Transform*>(Object::Resolve(id));
        if (!transform || !transform->hasPhysicsRecords()) continue;
        for (const auto& component : transform->gameObject()->components()) {
            if (!component->physical()) continue;
            if (const auto* rigidbody = ComponentCast<Rigidbody>(component.get())) {
                if (rigidbody->handle_) movedBodies_.push_back(rigidbody->handle_);
            } else if (const auto* collider = static_cast<const Collider*>(component.get());
                       collider->handle_) {
                movedVolumes_.push_back(collider->handle_);
            }
        }
    }
    auto byIndex = [](const auto* a, const auto* b) { return a->index < b->index; };
    std::sort(movedBodies_.begin(), movedBodies_.end(), byIndex);
    std::sort(movedVolumes_.begin(), movedVolumes_.end(), byIndex);
    for (PhysicsBody* body : movedBodies_) FollowTransform(*body);
    for (PhysicsVolume* volume : movedVolumes_) FollowTransform(*volume);
}

void PhysicsWorld::Refresh(PhysicsBody& body) {
    body.needsRefresh = false;
    PhysicsVolume* solid = ChooseSolid(body);
    if (body.installed && solid == body.solid) return;
    if (body.solid != solid) {
        if (PhysicsVolume* old = body.solid) {
            Uninstall(*old);
            old->needsResolve = true;
        }
        if (solid) {
            Uninstall(*solid);  // it may have been a follower so far
            solid->needsResolve = true;
        }
        body.solid = solid;
    }
    InstallBody(body);
    body.needsRefresh = false;  // taking the old solid out asked for this very refresh
}

void PhysicsWorld::Resolve(PhysicsVolume& volume) {
    volume.needsResolve = false;
    PhysicsBody* owner = FindOwner(*volume.collider);
    const Role role = !owner ? Role::Static : owner->solid == &volume ? Role::Solid : Role::Follower;
    if (role == volume.role && owner == volume.body) return;
    Uninstall(volume);
    volume.role = role;
    volume.body = owner;
    if (owner) owner->volumes.push_back(&volume);
    if (role == Role::Static)
        newStatics_.push_back(&volume);
    else if (role != Role::Solid)  // a solid volume is carried by its body's own object
        AddVolumeObject(volume);
}

// Bullet's bounding-volume tree is not rebalanced as it grows: a city handed to it street by street
// grows one long branch, and every insertion walks it (100,000 buildings took minutes). Taken in
// bit-reversed order, each batch spreads over the whole city and the tree stays shallow.
void PhysicsWorld::AddNewStatics() {
    size_t span = 1;
    while (span < newStatics_.size()) span *= 2;
    for (size_t i = 0; i < span; ++i) {
        size_t reversed = 0;
        for (size_t bit = 1, mirror = span / 2; bit < span; bit *= 2, mirror /= 2) {
            if (i & bit) reversed |= mirror;
        }
        if (reversed < newStatics_.size()) AddVolumeObject(*newStatics_[reversed]);
    }
    newStatics_.clear();
}

void PhysicsWorld::AddVolumeObject(PhysicsVolume& volume) {
    boundsFresh_ = false;
    volume.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *volume.object;
    object.setCollisionShape(volume.shape.get());
    object.setUserPointer(&volume);
    const int response = volume.collider->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (volume.role == Role::Static) {
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | response);
        object.setActivationState(ISLAND_SLEEPING);
    } else {
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | response);
        object.forceActivationState(DISABLE_DEACTIVATION);
    }
    volume.placed = false;
    FollowTransform(volume);
    const Filter filter = FilterOf(volume);
    WorldOf(volume).addCollisionObject(&object, filter.group, filter.mask);
}

btCollisionWorld& PhysicsWorld::WorldOf(const PhysicsVolume& volume) {
    if (volume.role == Role::Static) return *statics_;
    return *world_;
}

// Takes the volume out of the world; its pairs go with it, without end events.
void PhysicsWorld::Uninstall(PhysicsVolume& volume) {
    if (volume.role == Role::None) return;
    boundsFresh_ = false;
    contacts_.Drop(volume.id);
    if (volume.role == Role::Solid) {
        PhysicsBody& body = *volume.body;
        RemoveBody(body);
        body.body->setCollisionShape(&body.emptyShape);
        body.solid = nullptr;
        body.needsRefresh = true;
        structureDirty_ = true;
    } else {
        WorldOf(volume).removeCollisionObject(volume.object.get());
        volume.object.reset();
    }
    if (volume.body) std::erase(volume.body->volumes, &volume);
    volume.body = nullptr;
    volume.role = Role::None;
}

void PhysicsWorld::RebuildShape(PhysicsVolume& volume) {
    boundsFresh_ = false;
    volume.shapeDirty = false;
    volume.scale = volume.transform->lossyScale();
    std::unique_ptr<btCollisionShape> shape = BuildShape(*volume.collider, volume.scale);
    // Whoever uses the old shape lets go of it before it is freed.
    if (volume.role == Role::Solid) {
        RemoveBody(*volume.body);
        volume.shape = std::move(shape);
        InstallBody(*volume.body);
    } else if (volume.object) {
        WorldOf(volume).removeCollisionObject(volume.object.get());
        volume.shape = std::move(shape);
        volume.object->setCollisionShape(volume.shape.get());
        volume.placed = false;  // the centre may have moved
        FollowTransform(volume);
        const Filter filter = FilterOf(volume);
        WorldOf(volume).addCollisionObject(volume.object.get(), filter.group, filter.mask);
    } else {
        volume.shape = std::move(shape);
    }
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
    if (!body.installed) return;
    boundsFresh_ = false;
    world_->removeRigidBody(body.body.get());
    body.installed = false;
}

// (Re)adds the body with its solid's shape and the component's settings. Its pose is kept unless it is
// new or its solid's centre moved; contacts carry on.
void PhysicsWorld::InstallBody(PhysicsBody& body) {
    RemoveBody(body);
    body.body->setCollisionShape(body.solid ? body.solid->shape.get() : &body.emptyShape);
    ApplySettings(body);
    const Vector3 offset = body.solid ? ScaledCenter(*body.solid) : Vector3(0);
    if (!body.placed || offset != body.offset) {
        body.offset = offset;
        PlaceFresh(body);
    }
    const bool kinematic = body.rigidbody->isKinematic();
    world_->addRigidBody(body.body.get(),
                         kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter);
    body.installed = true;
}

void PhysicsWorld::ApplySettings(PhysicsBody& body) {
    boundsFresh_ = false;  // it may wake
    const Rigidbody& settings = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    btVector3 inertia(0, 0, 0);
    if (settings.isKinematic()) {
        rigid.setMassProps(0, inertia);  // sets CF_STATIC_OBJECT, which kinematic must not keep
        rigid.setCollisionFlags((rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        if (body.solid) rigid.getCollisionShape()->calculateLocalInertia(settings.mass(), inertia);
        rigid.setMassProps(settings.mass(), inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                              btCollisionObject::CF_STATIC_OBJECT));
    }
    if (body.codeMoved)
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    else
        rigid.activate(true);
    rigid.updateInertiaTensor();
    rigid.setAngularFactor(
        btVector3(settings.freeze_[0] ? 0 : 1, settings.freeze_[1] ? 0 : 1, settings.freeze_[2] ? 0 : 1));
    // Each body keeps its own gravity; the world's setting must not overwrite it.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(settings.useGravity() ? ToBullet(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::PlaceFresh(PhysicsBody& body) {
    body.position = body.transform->position();
    body.rotation = body.transform->rotation();
    body.placed = true;
    if (!Finite(body.position) || !Finite(body.rotation)) {
        Debug::LogError("Rigidbody on '" + body.rigidbody->name() +
                        "' has an undefined position or rotation");
        return;
    }
    // No motion history: a kinematic body does not take the jump as a velocity.
    const btTransform placed = Pose(body.position, body.rotation, body.offset);
    body.body->setWorldTransform(placed);
    body.body->setInterpolationWorldTransform(placed);
    body.body->updateInertiaTensor();
}

// A Transform that code moved since the last step takes its body along, from where physics left it.
void PhysicsWorld::FollowTransform(PhysicsBody& body) {
    if (!body.installed) return;
    const Vector3 position = body.transform->position();
    const Quaternion rotation = body.transform->rotation();
    if (position == body.position && rotation == body.rotation) return;
    body.position = position;
    body.rotation = rotation;
    if (!Finite(position) || !Finite(rotation)) {
        Debug::LogError("Rigidbody on '" + body.rigidbody->name() +
                        "' has an undefined position or rotation");
        return;
    }
    boundsFresh_ = false;
    btRigidBody& rigid = *body.body;
    const btTransform moved = Pose(position, rotation, body.offset);
    if (body.rigidbody->isKinematic()) {
        // The motion since the last step becomes its velocity, so it pushes what it meets.
        rigid.setWorldTransform(moved);
    } else {
        rigid.setCenterOfMassTransform(moved);
        body.codeMoved = true;
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    world_->updateSingleAabb(&rigid);
}

// Static and following volumes go where their Transform is; a changed scale rebuilds the shape.
void PhysicsWorld::FollowTransform(PhysicsVolume& volume) {
    if (volume.role == Role::None) return;
    if (volume.transform->lossyScale() != volume.scale) {
        RebuildShape(volume);
        return;
    }
    if (volume.role == Role::Solid) return;
    const Vector3 position = volume.transform->position();
    const Quaternion rotation = volume.transform->rotation();
    if (volume.placed && position == volume.position && rotation == volume.rotation) return;
    volume.placed = true;
    volume.position = position;
    volume.rotation = rotation;
    if (!Finite(position) || !Finite(rotation)) {
        Debug::LogError("Collider on '" + volume.collider->name() +
                        "' has an undefined position or rotation");
        return;
    }
    boundsFresh_ = false;
    volume.object->setWorldTransform(Pose(position, rotation, ScaledCenter(volume)));
    if (volume.object->getBroadphaseHandle()) WorldOf(volume).updateSingleAabb(volume.object.get());
}

// --- the step ---

void PhysicsWorld::Step(float deltaTime) {
    profile_.physicsSteps += 1;
    {
        const ProfileScope timed(profile_, profile_.poseSync);
        Sync();
    }
    {
        const ProfileScope timed(profile_, profile_.physicsEngine);
        touching_.clear();  // the near callback adds the triggers' pairs
        // A scene with nothing physical in it, such as a menu, has nothing to step.
        if (world_->getNumCollisionObjects() > 0)
            world_->stepSimulation(deltaTime, 0);  // exactly one internal step of deltaTime
        boundsFresh_ = false;
    }
    {
        const ProfileScope timed(profile_, profile_.poseSync);
        WriteBack();
    }
    const ProfileScope timed(profile_, profile_.contacts);
    CollectTouching();
    contacts_.Update(touching_, began_, ended_);
    for (const ContactPair& pair : ended_) Deliver(pair, false);
    for (const ContactPair& pair : began_) Deliver(pair, true);
}

void PhysicsWorld::WriteBack() {
    for (const auto& body : bodies_) {
        if (!body->installed || body->rigidbody->isKinematic()) continue;
        const btTransform& pose = body->body->getWorldTransform();
        const Quaternion rotation = FromBullet(pose.getRotation());
        Transform& transform = *body->transform;
        transform.SetRotation(rotation);
        transform.SetPosition(FromBullet(pose.getOrigin()) - rotation * body->offset);
        // What the Transform reads back, so that only a later move by code counts as one.
        body->position = transform.position();
        body->rotation = transform.rotation();
    }
}

// Bullet drops a pair whose bounds parted only a few pairs per step, and until then keeps refreshing its
// old contact points; one that code moved right through another keeps a deep, stale point, so the contact
// never ends and a solid pair is shoved apart. Pairs whose bounds no longer meet lose their points at once.
//
// A trigger only needs to know who is inside: where the shapes have a closed form, the pair is measured
// afresh each step and given no algorithm and no contact points. Solid pairs keep Bullet's manifolds,
// which the solver needs.
void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    if (!TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
        if (pair.m_algorithm) {
            thread_local btManifoldArray manifolds;  // kept, so that a step does not allocate
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    const auto& first = *static_cast<const btCollisionObject*>(a.m_clientObject);
    const auto& second = *static_cast<const btCollisionObject*>(b.m_clientObject);
    if (!first.hasContactResponse() || !second.hasContactResponse()) {
        PhysicsWorld& world = static_cast<WorldDispatcher&>(dispatcher).world;
        btScalar distance = 0;
        if (world.distance_->Measure(first, second, distance)) {
            world.AddIfTouching(first, second, distance, Vector3(0));
            return;
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void PhysicsWorld::CollectTouching() {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btManifoldPoint* closest = nullptr;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (!closest || point.getDistance() < closest->getDistance()) closest = &point;
        }
        if (!closest) continue;
        const Vector3 point =
            FromBullet((closest->getPositionWorldOnA() + closest->getPositionWorldOnB()) * 0.5f);
        AddIfTouching(*manifold->getBody0(), *manifold->getBody1(), closest->getDistance(), point);
    }
}

// A contact begins at a point at or inside the surface (Bullet keeps points a little apart too) and
// lasts until the closest point is more than kStaysTouching apart: a resting or pushed body that the
// solver has just nudged clear does not end and begin again every other step.
void PhysicsWorld::AddIfTouching(const btCollisionObject& a, const btCollisionObject& b, float distance,
                                 const Vector3& point) {
    if (distance > kStaysTouching) return;
    const PhysicsVolume* first = VolumeOf(&a);
    const PhysicsVolume* second = VolumeOf(&b);
    // Two statics, or two volumes of one body, never make an event.
    if (!first || !second || first->body == second->body) return;
    if (distance > 0 && !contacts_.Touching(first->id, second->id)) return;
    const bool trigger = first->collider->isTrigger() || second->collider->isTrigger();
    touching_.push_back(ContactTracker::MakePair(first->id, second->id, trigger, point));
}

// Both sides are taken before either hears of the contact: a reaction may switch its own volume off
// (a utility crashes at the monster's touch), and that must not keep the other side from hearing.
void PhysicsWorld::Deliver(const ContactPair& pair, bool begin) {
    const Collider* first = SwitchedOn(pair.first);
    const Collider* second = SwitchedOn(pair.second);
    if (!first || !second) return;  // switched off by a reaction to an earlier pair of this step
    SideOf(*first, firstSide_);
    SideOf(*second, secondSide_);
    Tell(firstSide_, secondSide_, pair, begin);
    Tell(secondSide_, firstSide_, pair, begin);
}

Collider* PhysicsWorld::SwitchedOn(ObjectId id) {
    auto* collider = static_cast<Collider*>(Object::Resolve(id));
    return collider && collider->handle_ && collider->handle_->role != Role::None ? collider : nullptr;
}

void PhysicsWorld::SideOf(const Collider& collider, Side& side) {
    side.collider = collider.id();
    side.rigidbody = {};
    side.listeners.clear();
    AddBehavioursOf(*collider.gameObject(), side.listeners);
    if (const PhysicsBody* body = collider.handle_->body) {
        side.rigidbody = body->rigidbody->id();
        if (body->rigidbody->gameObject() != collider.gameObject())
            AddBehavioursOf(*body->rigidbody->gameObject(), side.listeners);
    }
}

// Only what is destroyed outright stops the telling; handles are resolved anew for every listener.
void PhysicsWorld::Tell(const Side& self, const Side& other, const ContactPair& pair, bool begin) {
    for (ObjectId id : self.listeners) {
        auto* theirs = static_cast<Collider*>(Object::Resolve(other.collider));
        if (!theirs || !Object::Resolve(self.collider)) return;
        auto* behaviour = static_cast<Behaviour*>(Object::Resolve(id));
        if (!behaviour) continue;
        if (pair.trigger) {
            if (begin)
                behaviour->OnTriggerEnter(*theirs);
            else
                behaviour->OnTriggerExit(*theirs);
            continue;
        }
        Collision collision;
        collision.collider = theirs;
        collision.rigidbody = static_cast<Rigidbody*>(Object::Resolve(other.rigidbody));
        collision.gameObject = theirs->gameObject();
        collision.point = pair.point;
        if (begin)
            behaviour->OnCollisionEnter(collision);
        else
            behaviour->OnCollisionExit(collision);
    }
}

// --- queries ---

void PhysicsWorld::OverlapSpheres(std::span<const Vector3> centres, float radius,
                                  std::vector<Collider*>& found) {
    found.clear();
    const auto finite = [](const Vector3& centre) { return Finite(centre); };
    if (!std::all_of(centres.begin(), centres.end(), finite) || !std::isfinite(radius) || radius < 0) {
        Debug::LogError("OverlapSphere needs a finite centre and a radius of zero or more");
        return;
    }
    const ProfileScope timed(profile_, profile_.queries);
    Sync();
    // Bodies moved by the last step. Bullet's bounds pass re-files every awake object in its broadphase, so
    // it runs only when something changed since the last one: a second pass would leave all as it was.
    if (!boundsFresh_) {
        world_->updateAabbs();
        boundsFresh_ = true;
    }
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);

    struct Touching final : btCollisionWorld::ContactResultCallback {
        Touching(const btCollisionObject& probe, std::vector<Collider*>& found)
            : probe(&probe), found(found) {}
        const btCollisionObject* probe;
        std::vector<Collider*>& found;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() <= 0) {
                const btCollisionObject* other =
                    a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
                if (const PhysicsVolume* volume = VolumeOf(other)) found.push_back(volume->collider);
            }
            return 0;
        }
    } touching(probe, found);

    // Bullet's contactTest makes a collision algorithm and a contact manifold for every object near the
    // probe. Where the pair of shapes has a closed form (most of what stands near) it is measured instead;
    // the rest go through Bullet's pair test as before. The broadphase is walked once for all the spheres,
    // and each sphere meets only what its own bounds reach.
    struct Near final : btBroadphaseAabbCallback {
        PhysicsWorld* physics;
        btCollisionObject* probe;
        Touching* touching;
        std::span<const Vector3> centres;
        btVector3 reach;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!touching->needsCollision(other->getBroadphaseHandle())) return true;
            for (const Vector3& each : centres) {
                const btVector3 centre = ToBullet(each);
                if (!TestAabbAgainstAabb2(centre - reach, centre + reach, proxy->m_aabbMin, proxy->m_aabbMax))
                    continue;
                probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
                btScalar distance = 0;
                if (!physics->distance_->Measure(*probe, *other, distance))
                    physics->world_->contactPairTest(probe, other, *touching);
                else if (const PhysicsVolume* volume = VolumeOf(other); distance <= 0 && volume)
                    touching->found.push_back(volume->collider);
            }
            return true;
        }
    } near;
    near.physics = this;
    near.probe = &probe;
    near.touching = &touching;
    near.centres = centres;
    near.reach = btVector3(radius, radius, radius);
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (const Vector3& centre : centres) {
        low.setMin(ToBullet(centre) - near.reach);
        high.setMax(ToBullet(centre) + near.reach);
    }
    if (!centres.empty()) broadphase_->aabbTest(low, high, near);

    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return HandleBefore(a->id(), b->id()); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace engine
