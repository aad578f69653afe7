#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class World;
class Clock;

// A background scene load, polled once per frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }  // 0 to 0.9 while loading, 1 once the scene is in
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string scene_;
    double started_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

// Scenes registered by name with a builder that creates their objects. A load replaces the active
// scene at the end of the frame; objects kept across loads stay.
class SceneManager {
public:
    using Builder = std::function<void()>;

    SceneManager(World& world, Clock& clock);

    // `loadSeconds` is how long a background load of it takes, in real time.
    void Register(std::string name, Builder builder, float loadSeconds = 0.5f);
    bool Has(std::string_view name) const;

    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneId() const { return activeId_; }

    // Raised with the scene's name once its objects exist and have woken.
    Event<const std::string&> sceneLoaded;

    // Runtime: advance background loads; at the end of the frame, switch scenes.
    void UpdateLoads();
    void ApplyPendingLoad();

private:
    struct Entry {
        Builder builder;
        float loadSeconds;
    };
    bool Known(std::string_view name) const;
    void Switch(const std::string& name);

    World& world_;
    Clock& clock_;
    std::map<std::string, Entry, std::less<>> scenes_;
    std::string pending_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::string activeName_;
    int activeId_ = 0;
    int lastId_ = 0;
};

}  // namespace engine
