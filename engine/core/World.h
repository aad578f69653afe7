#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"

namespace engine {

class Clock;
class CoroutineScheduler;

// Owns every GameObject of a run and drives the life of their behaviours.
class World {
public:
    static constexpr int kPersistentScene = -1;  // objects kept across scene loads

    World(Clock& clock, CoroutineScheduler& coroutines, FrameProfile& profile);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    GameObject* CreateGameObject(std::string name, GameObject* parent);

    // End of frame, or after `delay` seconds of game time.
    void Destroy(Object* target, float delay = 0);
    void DontDestroyOnLoad(GameObject* object);

    // While one is open, new components wait; when the last closes they all wake in creation order,
    // so that a scene or a prefab copy is whole before any of its Awake runs.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // Frame passes, called by the runtime in its fixed order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    // Scene support.
    void SetTargetScene(int sceneId) { targetScene_ = sceneId; }
    int targetScene() const { return targetScene_; }
    void DestroySceneNow(int sceneId);
    void DestroyEverythingNow();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;

    // Called by GameObject.
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnParentChanged(GameObject& object);
    void OnEnabledChanged(Behaviour& behaviour);
    // Called by Transform: it or a parent was written to since physics last followed the moves.
    void TransformMoved(const Transform& transform);
    // What physics follows, and then empties.
    std::vector<ObjectId>& movedTransforms() { return movedTransforms_; }

private:
    // Enabled behaviours on active objects whose class defines the pass's hook, in creation order.
    struct Live {
        uint64_t creationOrder;
        Behaviour* behaviour;
    };
    static bool LiveBefore(const Live& live, uint64_t creationOrder);
    template <class Hook>
    void RunPass(std::vector<Live>& live, bool startFirst, Hook hook);
    void Reconcile(Behaviour& behaviour);
    bool QueuedForDestruction(const Component& component) const;
    void ReconcileSubtree(GameObject& object);
    void CollectOwnBehaviours(const GameObject& object);
    void CollectBehaviours(const GameObject& object);
    void DestroyNow(Object& target);
    void DestroyGameObjectNow(GameObject& object);
    void CollectDoomed(const GameObject& object);
    void DestroyComponentNow(Component& component);
    void RetireBehaviour(Behaviour& behaviour);
    void EraseObject(GameObject& object);
    // The frame passes' lists, each with the hook that puts a behaviour on it.
    std::array<std::pair<uint8_t, std::vector<Live>*>, 3> LiveLists();
    void AddLive(Behaviour& behaviour);
    void RemoveLive(Behaviour& behaviour);

    Clock& clock_;
    CoroutineScheduler& coroutines_;
    FrameProfile& profile_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Live> liveFixedUpdate_, liveUpdate_, liveLateUpdate_;
    // The running pass's behaviours; its room is kept from frame to frame, so a pass does not allocate.
    std::vector<Behaviour*> passSnapshot_;
    uint64_t behavioursCreated_ = 0;
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> destroyBatch_;  // the batch being destroyed, kept for its room
    // Snapshots of what a teardown or a switch of activity is working through, kept for their room. Hooks
    // may start another at once: each works on its own end of the list, by index, and gives it back.
    std::vector<ObjectId> doomed_;        // the objects DestroyGameObjectNow is taking down
    std::vector<ObjectId> behaviourIds_;  // the behaviours being retired or reconciled
    struct DelayedDestroy {
        ObjectId target;
        double time;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<ObjectId> waitingToWake_;
    std::vector<ObjectId> movedTransforms_;
    int buildDepth_ = 0;
    int targetScene_ = 0;
};

// The usual entry points of game code.
void Destroy(Object* target, float delay = 0);
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (const auto& object : World::Current().objects()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

// Each component of the kind, in the world's order, without a list: for callers that look every frame.
template <class T, class Visit>
void ForEachObjectOfType(Visit visit, bool includeInactive = false) {
    for (const auto& object : World::Current().objects()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            if (T* match = ComponentCast<T>(component.get())) visit(*match);
        }
    }
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    ForEachObjectOfType<T>([&found](T& match) { found.push_back(&match); }, includeInactive);
    return found;
}

}  // namespace engine
