#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "bench/BenchSupport.h"

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Rigidbody.h"

// Level 1's physics as Bullet alone would step it: the bodies of a played level and the moves of each
// step are recorded through the engine's components, then replayed in a plain Bullet world (the same
// broadphase, sphere-box test and fixed step), to compare with what the engine and the game cost a step.
namespace {

using bench_support::kFrame;
using bench_support::SecondsSince;

constexpr float kStep = 0.02f;
constexpr int64_t kSteps = 3000;  // a minute of the level: the countdown's smashing, its bonuses and debris

enum class Role { Static, Follower, Body };

// Handles in a fixed order, as map keys.
struct HandleOrder {
    bool operator()(engine::ObjectId a, engine::ObjectId b) const {
        return a.index != b.index ? a.index < b.index : a.generation < b.generation;
    }
};

// One volume as it first appeared; a volume whose shape, role or body changed appears anew.
struct Volume {
    Role role = Role::Static;
    bool trigger = false;
    bool kinematic = false;
    float mass = 0;
    int body = -1;  // the record's id of its body, which its followers never meet
    std::shared_ptr<btCollisionShape> shape;
};

struct Placement {
    size_t volume = 0;
    btTransform pose;
};

// What changed before one step: volumes that came or went, and the poses of all that move.
struct StepRecord {
    std::vector<Placement> placed;
    std::vector<size_t> gone;
};

struct Recording {
    std::vector<Volume> volumes;
    std::vector<StepRecord> steps;
};

// Reads every switched-on volume before each step, as the last of the step's hooks.
class StepRecorder final : public engine::Behaviour {
public:
    Recording* recording = nullptr;

    void FixedUpdate() override {
        StepRecord step;
        std::map<engine::ObjectId, Seen, HandleOrder> now;
        for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
            if (!collider->isActiveAndEnabled()) continue;
            const Key key = KeyOf(*collider);
            const engine::Transform& transform = *collider->transform();
            const btTransform pose(
                ToBt(transform.rotation()),
                ToBt(transform.position() +
                     transform.rotation() * (transform.lossyScale() * collider->center())));
            auto last = seen_.find(collider->id());
            size_t index = 0;
            if (last != seen_.end() && last->second.key == key) {
                index = last->second.volume;
                const bool moved = !(last->second.pose == pose);
                if (moved || recording->volumes[index].role != Role::Static)
                    step.placed.push_back({index, pose});
            } else {
                if (last != seen_.end()) step.gone.push_back(last->second.volume);
                index = recording->volumes.size();
                recording->volumes.push_back(MakeVolume(*collider, key));
                step.placed.push_back({index, pose});
            }
            now[collider->id()] = {key, index, pose};
        }
        for (const auto& [id, before] : seen_) {
            auto still = now.find(id);
            if (still == now.end() || still->second.volume != before.volume)
                step.gone.push_back(before.volume);
        }
        seen_ = std::move(now);
        recording->steps.push_back(std::move(step));
    }

private:
    struct Key {
        Role role;
        int body;
        bool trigger;
        btVector3 scale;
        bool operator==(const Key& other) const {
            return role == other.role && body == other.body && trigger == other.trigger &&
                   scale == other.scale;
        }
    };
    struct Seen {
        Key key;
        size_t volume;
        btTransform pose;
    };

    static btVector3 ToBt(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
    static btQuaternion ToBt(const engine::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

    // As the engine divides them: no body, static; the first solid volume on the body's own object, the
    // body's shape; any other, a follower.
    Key KeyOf(const engine::Collider& collider) {
        engine::Rigidbody* rigidbody = collider.attachedRigidbody();
        Role role = Role::Static;
        int body = -1;
        if (rigidbody) {
            auto [it, added] = bodies_.try_emplace(rigidbody->id(), static_cast<int>(bodies_.size()));
            body = it->second;
            role = &collider == SolidOf(*rigidbody) ? Role::Body : Role::Follower;
        }
        return {role, body, collider.isTrigger(), ToBt(collider.transform()->lossyScale())};
    }

    static const engine::Collider* SolidOf(const engine::Rigidbody& rigidbody) {
        for (engine::Collider* collider : rigidbody.GetComponents<engine::Collider>()) {
            if (collider->isActiveAndEnabled() && !collider->isTrigger()) return collider;
        }
        return nullptr;
    }

    static Volume MakeVolume(const engine::Collider& collider, const Key& key) {
        Volume volume;
        volume.role = key.role;
        volume.trigger = key.trigger;
        volume.body = key.body;
        if (const engine::Rigidbody* rigidbody = collider.attachedRigidbody()) {
            volume.kinematic = rigidbody->isKinematic();
            volume.mass = rigidbody->mass();
        }
        volume.shape = engine::BuildShape(collider, collider.transform()->lossyScale());
        return volume;
    }

    std::map<engine::ObjectId, Seen, HandleOrder> seen_;
    std::map<engine::ObjectId, int, HandleOrder> bodies_;
};

// Never two volumes of one body, as in the engine.
struct SameBodyFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const int first = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
        const int second = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
        return first < 0 || first != second;
    }
};

// A plain Bullet world that steps the recording: statics placed once, every moving volume put where the
// engine had it before each step.
class BareWorld {
public:
    explicit BareWorld(const Recording& recording)
        : recording_(recording),
          dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          objects_(recording.volumes.size()) {
        swapped_.m_swapped = true;
        dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
        dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &swapped_);
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        world_.setForceUpdateAllAabbs(false);  // the statics stand still
        world_.setGravity({0, -9.81f, 0});
    }
    ~BareWorld() {
        for (size_t i = 0; i < objects_.size(); ++i) Remove(i);
    }

    void Step(const StepRecord& step) {
        for (const size_t gone : step.gone) Remove(gone);
        for (const Placement& placed : step.placed) Place(placed);
        world_.stepSimulation(kStep, 0);
    }

private:
    void Place(const Placement& placed) {
        const Volume& volume = recording_.volumes[placed.volume];
        std::unique_ptr<btCollisionObject>& object = objects_[placed.volume];
        if (!object) {
            object = Make(volume, placed.pose);
            return;
        }
        if (volume.role == Role::Body && !volume.kinematic) {
            static_cast<btRigidBody&>(*object).setCenterOfMassTransform(placed.pose);
        } else {
            object->setWorldTransform(placed.pose);
            if (volume.role == Role::Static) world_.updateSingleAabb(object.get());
        }
    }

    std::unique_ptr<btCollisionObject> Make(const Volume& volume, const btTransform& pose) {
        const int response = volume.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (volume.role == Role::Body) {
            btVector3 inertia(0, 0, 0);
            const float mass = volume.kinematic ? 0 : volume.mass;
            if (mass > 0) volume.shape->calculateLocalInertia(mass, inertia);
            auto body = std::make_unique<btRigidBody>(mass, nullptr, volume.shape.get(), inertia);
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            body->setUserIndex(volume.body);
            if (volume.kinematic) {
                body->setCollisionFlags((body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                        ~btCollisionObject::CF_STATIC_OBJECT);
            }
            body->setCollisionFlags(body->getCollisionFlags() | response);
            body->forceActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(
                body.get(),
                volume.kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
                btBroadphaseProxy::AllFilter);
            return body;
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(volume.shape.get());
        object->setWorldTransform(pose);
        object->setUserIndex(volume.body);
        if (volume.role == Role::Static) {
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | response);
            object->setActivationState(ISLAND_SLEEPING);
            world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        } else {
            object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | response);
            object->forceActivationState(DISABLE_DEACTIVATION);
            world_.addCollisionObject(
                object.get(),
                volume.trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::KinematicFilter,
                btBroadphaseProxy::AllFilter);
        }
        return object;
    }

    void Remove(size_t index) {
        std::unique_ptr<btCollisionObject>& object = objects_[index];
        if (!object) return;
        if (auto* body = btRigidBody::upcast(object.get()))
            world_.removeRigidBody(body);
        else
            world_.removeCollisionObject(object.get());
        object.reset();
    }

    const Recording& recording_;
    btDefaultCollisionConfiguration configuration_;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc swapped_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    SameBodyFilter filter_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// Frames of level 1 under the game's own autopilot (no bot) until it has taken kSteps physics steps.
int64_t PlaySteps(engine::Runtime& runtime) {
    const int64_t start = runtime.profile().physicsSteps;
    for (int frame = 0; frame < 4 * kSteps && runtime.profile().physicsSteps - start < kSteps; ++frame)
        runtime.Tick(kFrame);
    return runtime.profile().physicsSteps - start;
}

// The engine and the game (physics sync, contacts and their events, frame passes, every hook, the
// autopilot's queries) per physics step, against Bullet stepping the same bodies with the same moves.
void BM_EngineAgainstBareBullet(benchmark::State& state) {
    Recording recording;
    {
        bench_support::LevelScene level(std::nullopt);
        level.Enter();
        engine::GameObject::Create("StepRecorder")->AddComponent<StepRecorder>()->recording = &recording;
        // Bullet's own share of the engine's steps, to set beside the bare world's.
        engine::FrameProfile& profile = level.runtime->profile();
        profile.enabled = true;
        const double before = profile.physicsEngine;
        const auto steps = static_cast<double>(PlaySteps(*level.runtime));
        state.counters["engine_bullet_us_per_step"] = (profile.physicsEngine - before) / steps * 1e6;
    }
    double engineSeconds = 0;
    double bareSeconds = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        bench_support::LevelScene level(std::nullopt);
        level.Enter();
        auto start = std::chrono::steady_clock::now();
        steps += PlaySteps(*level.runtime);
        engineSeconds += SecondsSince(start);
        BareWorld bare(recording);
        start = std::chrono::steady_clock::now();
        for (const StepRecord& step : recording.steps) bare.Step(step);
        bareSeconds += SecondsSince(start);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["engine_us_per_step"] = engineSeconds / static_cast<double>(steps) * 1e6;
    state.counters["bare_us_per_step"] =
        bareSeconds / (runs * static_cast<double>(recording.steps.size())) * 1e6;
    state.counters["x_bare"] = state.counters["engine_us_per_step"] / state.counters["bare_us_per_step"];
    state.counters["volumes"] = static_cast<double>(recording.volumes.size());
    state.counters["steps"] = static_cast<double>(recording.steps.size());
}
BENCHMARK(BM_EngineAgainstBareBullet)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
