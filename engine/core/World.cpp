#include "engine/core/World.h"

#include <algorithm>
#include <array>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

World::World(Clock& clock, CoroutineScheduler& coroutines, FrameProfile& profile)
    : clock_(clock), coroutines_(coroutines), profile_(profile) {}

World::~World() {
    DestroyEverythingNow();
}

World& World::Current() {
    return Runtime::Current().world();
}

GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    object->sceneId_ = targetScene_;
    object->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        BuildScope scope(*this);
        object->SetParent(parent, false);
    }
    return object;
}

World::BuildScope::BuildScope(World& world) : world_(world) {
    ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
    if (--world_.buildDepth_ > 0) return;
    // Components added by an Awake below are attached outside the scope and wake at once.
    std::vector<ObjectId> waiting;
    waiting.swap(world_.waitingToWake_);
    for (ObjectId id : waiting) {
        if (auto* behaviour = static_cast<Behaviour*>(Object::Resolve(id))) world_.Reconcile(*behaviour);
    }
}

void World::OnComponentAttached(Component& component) {
    if (!component.hasLifecycle()) return;
    auto* behaviour = static_cast<Behaviour*>(&component);
    behaviour->creationOrder_ = ++behavioursCreated_;
    if (buildDepth_ > 0) {
        waitingToWake_.push_back(behaviour->id());
    } else {
        Reconcile(*behaviour);
    }
}

// Brings the hooks in line with the object's activity and the behaviour's enabled flag.
void World::Reconcile(Behaviour& behaviour) {
    GameObject* object = behaviour.gameObject();
    if (object->activeInHierarchy() && !behaviour.awoken_) {
        behaviour.awoken_ = true;
        behaviour.Awake();
    }
    const bool shouldBeEnabled = behaviour.awoken_ && behaviour.enabled_ && object->activeInHierarchy();
    if (shouldBeEnabled && !behaviour.enableCalled_) {
        behaviour.enableCalled_ = true;
        if (!behaviour.started_) pendingStart_.push_back(behaviour.id());
        AddLive(behaviour);
        behaviour.OnEnable();
    } else if (!shouldBeEnabled && behaviour.enableCalled_) {
        behaviour.enableCalled_ = false;
        RemoveLive(behaviour);
        behaviour.OnDisable();
    }
}

void World::ReconcileSubtree(GameObject& object) {
    // Snapshot first: hooks may add, remove or move objects, or switch more at once (see the list).
    const size_t first = behaviourIds_.size();
    CollectBehaviours(object);
    const size_t last = behaviourIds_.size();
    for (size_t i = first; i < last; ++i) {
        const ObjectId id = behaviourIds_[i];
        auto* behaviour = static_cast<Behaviour*>(Object::Resolve(id));
        if (!behaviour) continue;
        Reconcile(*behaviour);
        // Deactivation ends the timed sequences of everything below.
        if (behaviour->ranCoroutines_ && !behaviour->gameObject()->activeInHierarchy())
            coroutines_.StopAll(id);
    }
    behaviourIds_.resize(first);
}

void World::CollectOwnBehaviours(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->hasLifecycle()) behaviourIds_.push_back(component->id());
    }
}

// The object's behaviours, then each child's in turn, depth first.
void World::CollectBehaviours(const GameObject& object) {
    CollectOwnBehaviours(object);
    for (const GameObject* child : object.children_) CollectBehaviours(*child);
}

void World::OnActiveChanged(GameObject& object) {
    if (buildDepth_ == 0) ReconcileSubtree(object);
}

void World::OnParentChanged(GameObject& object) {
    if (buildDepth_ == 0) ReconcileSubtree(object);
}

void World::OnEnabledChanged(Behaviour& behaviour) {
    if (buildDepth_ == 0) Reconcile(behaviour);
}

void World::TransformMoved(const Transform& transform) {
    // While no physics step runs (a window holds the time), objects come and go: forget the gone ones.
    if (movedTransforms_.size() >= 2 * objects_.size() + 64)
        std::erase_if(movedTransforms_, [](ObjectId id) { return !Object::Resolve(id); });
    movedTransforms_.push_back(transform.id());
}

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        delayedDestroy_.push_back({target->id(), clock_.time + delay});
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        if (object->destroyQueued_) return;
        object->destroyQueued_ = true;
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        if (component->destroyQueued_) return;
        component->destroyQueued_ = true;
    }
    destroyQueue_.push_back(target->id());
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object) object->root()->SetSceneBelow(kPersistentScene);
}

void World::FlushDestroyed() {
    const auto isDue = [&](const DelayedDestroy& d) { return d.time <= clock_.time; };
    // Most frames nothing is due; the partition would take a buffer every time.
    if (std::any_of(delayedDestroy_.begin(), delayedDestroy_.end(), isDue)) {
        std::vector<DelayedDestroy> due;
        auto notDue = std::stable_partition(delayedDestroy_.begin(), delayedDestroy_.end(), isDue);
        due.assign(delayedDestroy_.begin(), notDue);
        delayedDestroy_.erase(delayedDestroy_.begin(), notDue);
        for (const DelayedDestroy& d : due) Destroy(Object::Resolve(d.target));
    }
    // Destroy reactions may queue more; keep going until the queue stays empty. The two lists trade
    // places, so both keep their room from frame to frame.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch = std::move(destroyBatch_);
        batch.clear();
        batch.swap(destroyQueue_);
        for (ObjectId id : batch) {
            if (Object* target = Object::Resolve(id)) DestroyNow(*target);
        }
        destroyBatch_ = std::move(batch);
    }
}

void World::DestroyNow(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        DestroyGameObjectNow(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        DestroyComponentNow(*component);
    }
}

void World::RetireBehaviour(Behaviour& behaviour) {
    // A pass under way (a scene torn down by a hook) must not reach it once it is freed. Between passes
    // the snapshot is empty.
    std::replace(passSnapshot_.begin(), passSnapshot_.end(), &behaviour, static_cast<Behaviour*>(nullptr));
    if (behaviour.enableCalled_) {
        behaviour.enableCalled_ = false;
        RemoveLive(behaviour);
        behaviour.OnDisable();
    }
    if (behaviour.ranCoroutines_) coroutines_.StopAll(behaviour.id());
    if (behaviour.awoken_) behaviour.OnDestroy();
}

void World::DestroyGameObjectNow(GameObject& object) {
    // Allocates nothing once the lists have their room (see them).
    const ObjectId id = object.id();
    const size_t first = doomed_.size();
    CollectDoomed(object);
    const size_t last = doomed_.size();
    for (size_t i = first; i < last; ++i) {
        auto* current = static_cast<GameObject*>(Object::Resolve(doomed_[i]));
        if (!current) continue;
        // Only the behaviours it has now: one added by a hook below dies with it unwoken.
        const size_t firstBehaviour = behaviourIds_.size();
        CollectOwnBehaviours(*current);
        const size_t lastBehaviour = behaviourIds_.size();
        for (size_t b = firstBehaviour; b < lastBehaviour; ++b) {
            if (auto* behaviour = static_cast<Behaviour*>(Object::Resolve(behaviourIds_[b])))
                RetireBehaviour(*behaviour);
        }
        behaviourIds_.resize(firstBehaviour);
    }
    doomed_.resize(first);
    // A reaction above may already have removed it.
    if (auto* still = static_cast<GameObject*>(Object::Resolve(id))) {
        if (still->parent_) {
            still->transform()->LeavingParent();
            auto& siblings = still->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), still), siblings.end());
            still->parent_ = nullptr;
        }
        EraseObject(*still);
    }
}

// The object, then each child's subtree from the last child to the first.
void World::CollectDoomed(const GameObject& object) {
    doomed_.push_back(object.id());
    for (auto child = object.children_.rbegin(); child != object.children_.rend(); ++child)
        CollectDoomed(**child);
}

void World::EraseObject(GameObject& object) {
    // Children first, so no object outlives its parent. Freeing a child leaves its parent's list alone.
    for (GameObject* child : object.children_) EraseObject(*child);
    const size_t index = object.worldIndex_;
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

void World::DestroyComponentNow(Component& component) {
    if (&component == component.transform()) {
        Debug::LogError("A Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    if (component.hasLifecycle()) RetireBehaviour(static_cast<Behaviour&>(component));
    auto& owned = component.gameObject()->components_;
    owned.erase(
        std::remove_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; }),
        owned.end());
}

bool World::LiveBefore(const Live& live, uint64_t creationOrder) {
    return live.creationOrder < creationOrder;
}

std::array<std::pair<uint8_t, std::vector<World::Live>*>, 3> World::LiveLists() {
    return {{{GameObject::kFixedUpdate, &liveFixedUpdate_},
             {GameObject::kUpdate, &liveUpdate_},
             {GameObject::kLateUpdate, &liveLateUpdate_}}};
}

void World::AddLive(Behaviour& behaviour) {
    for (auto [hook, live] : LiveLists()) {
        if (!(behaviour.frameHooks_ & hook)) continue;
        const auto at = std::lower_bound(live->begin(), live->end(), behaviour.creationOrder_, LiveBefore);
        live->insert(at, {behaviour.creationOrder_, &behaviour});
    }
}

void World::RemoveLive(Behaviour& behaviour) {
    for (auto [hook, live] : LiveLists()) {
        if (!(behaviour.frameHooks_ & hook)) continue;
        const auto at = std::lower_bound(live->begin(), live->end(), behaviour.creationOrder_, LiveBefore);
        if (at != live->end() && at->creationOrder == behaviour.creationOrder_) live->erase(at);
    }
}

void World::DestroySceneNow(int sceneId) {
    for (GameObject* root : RootObjects()) {
        if (root->sceneId() == sceneId) DestroyGameObjectNow(*root);
    }
    // Whatever was queued for the old scene is gone with it.
    FlushDestroyed();
}

void World::DestroyEverythingNow() {
    while (!objects_.empty()) {
        std::vector<GameObject*> roots = RootObjects();
        for (GameObject* root : roots) {
            if (Object::Resolve(root->id())) DestroyGameObjectNow(*root);
        }
    }
    liveFixedUpdate_.clear();
    liveUpdate_.clear();
    liveLateUpdate_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    delayedDestroy_.clear();
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->parent()) roots.push_back(object.get());
    }
    return roots;
}

void World::RunStarts() {
    std::vector<ObjectId> pending;
    pending.swap(pendingStart_);
    for (ObjectId id : pending) {
        auto* behaviour = static_cast<Behaviour*>(Object::Resolve(id));
        if (!behaviour || behaviour->started_ || !behaviour->isActiveAndEnabled()) continue;
        if (QueuedForDestruction(*behaviour)) continue;  // gone at the end of this frame: never starts
        behaviour->started_ = true;
        const ProfileScope inHook(profile_, profile_.hooks);
        behaviour->Start();
    }
}

bool World::QueuedForDestruction(const Component& component) const {
    if (component.destroyQueued_) return true;
    for (const GameObject* object = component.gameObject(); object; object = object->parent()) {
        if (object->destroyQueued_) return true;
    }
    return false;
}

template <class Hook>
void World::RunPass(std::vector<Live>& live, bool startFirst, Hook hook) {
    const ProfileScope timed(profile_, profile_.passes);
    if (startFirst) RunStarts();
    // Walk a snapshot: behaviours added during the pass begin next frame, and those switched off or
    // destroyed during it are skipped.
    for (const Live& entry : live) passSnapshot_.push_back(entry.behaviour);
    for (Behaviour* behaviour : passSnapshot_) {
        if (behaviour && behaviour->started_ && behaviour->isActiveAndEnabled()) {
            const ProfileScope inHook(profile_, profile_.hooks);
            hook(*behaviour);
        }
    }
    passSnapshot_.clear();
}

void World::RunFixedUpdate() {
    RunPass(liveFixedUpdate_, true, [](Behaviour& b) { b.FixedUpdate(); });
}
void World::RunUpdate() {
    RunPass(liveUpdate_, true, [](Behaviour& b) { b.Update(); });
}
void World::RunLateUpdate() {
    RunPass(liveLateUpdate_, false, [](Behaviour& b) { b.LateUpdate(); });
}

void Destroy(Object* target, float delay) {
    World::Current().Destroy(target, delay);
}
void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
