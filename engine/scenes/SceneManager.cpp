/*
 * Keeps a table of scene builders and replaces the active scene on request. LoadScene and
 * LoadSceneAsync only record what is wanted; UpdateLoads advances the background load, and
 * ApplyPendingLoad makes the switch, so a caller's own scene is not torn down in the middle of its
 * code. One request of each kind can wait, and a newer one of the same kind replaces it.
 */
#include "engine/scenes/SceneManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world, Clock& clock) : world_(world), clock_(clock) {}

void SceneManager::Register(std::string name, Builder builder, float loadSeconds) {
    scenes_[std::move(name)] = Entry{std::move(builder), std::max(loadSeconds, 0.0f)};
}

bool SceneManager::Has(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

bool SceneManager::Known(std::string_view name) const {
    if (Has(name)) return true;
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been registered");
    return false;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Known(name)) return false;
    pending_ = std::string(name);
    // A direct load drops a waiting background load; that operation then stays short of isDone.
    pendingAsync_.reset();
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Known(name)) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    operation->scene_ = std::string(name);
    operation->started_ = clock_.unscaledTime;
    pendingAsync_ = operation;
    return operation;
}

void SceneManager::UpdateLoads() {
    if (!pendingAsync_) return;
    AsyncOperation& operation = *pendingAsync_;
    const float seconds = scenes_.at(operation.scene_).loadSeconds;
    const double elapsed = clock_.unscaledTime - operation.started_;
    const float fraction = seconds <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed / seconds));
    // Time alone takes progress no further than 0.9; ApplyPendingLoad sets the 1. With loadSeconds
    // 0.5 and 0.25 s elapsed, the fraction is 0.5 and progress 0.45.
    operation.progress_ = 0.9f * fraction;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_.empty()) {
        // Taken out before Switch, so that a LoadScene called by the builder or a listener waits
        // for the next call. The clear is needed because a moved-from string has no guaranteed
        // content.
        const std::string name = std::move(pending_);
        pending_.clear();
        Switch(name);
        return;
    }
    if (pendingAsync_ && pendingAsync_->progress_ >= 0.9f && pendingAsync_->allowSceneActivation) {
        // Moved out first for the same reason: a background load started during Switch must not be
        // lost.
        const std::shared_ptr<AsyncOperation> operation = std::move(pendingAsync_);
        Switch(operation->scene_);
        operation->progress_ = 1.0f;
        operation->done_ = true;
    }
}

void SceneManager::Switch(const std::string& name) {
    world_.DestroySceneNow(activeId_);
    // Ids count up, so reloading the same scene still gives a new id. Id and name are set before
    // the builder runs, which can therefore read them.
    activeId_ = ++lastId_;
    activeName_ = name;
    clock_.levelLoadTime = clock_.time;
    world_.SetTargetScene(activeId_);
    {
        // The inner block ends the build scope before sceneLoaded is raised, whose listeners
        // expect objects that have already woken.
        World::BuildScope scope(world_);
        scenes_.at(name).builder();
    }
    sceneLoaded.Invoke(activeName_);
}

}  // namespace engine
