#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Event.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/NoInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

class AnalyticsSink;
class Settings;

struct RuntimeOptions {
    std::filesystem::path dataFolder;  // empty: the user's data folder
    uint32_t seed = 0;
    std::shared_ptr<AnalyticsSink> analytics;  // null: JSON lines in the data folder
    SimulatedAdSettings ads;                   // the ad network the headless game plays against
    // The device's wall clock at the start; unset: the real clock now. It then runs with real time.
    std::optional<std::chrono::system_clock::time_point> wallClock;
};

// One run of the game: the clock, the world, scenes, coroutines, randomness and the platform
// services. The newest one is current; creating it resets the game's static state.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Inline: every hook reaches the clock and the world through it.
    static Runtime& Current() {
        if (!current_) NoneRunning();
        return *current_;
    }
    static bool Exists() { return current_ != nullptr; }

    // One frame, in this order:
    // 1. ad network (its callbacks reach the main-thread queue), main-thread queue, input, real-time waits
    // 2. fixed steps as the scaled time allows: FixedUpdate, one physics step, contact and trigger events
    // 3. Start, then Update
    // 4. game-time, next-frame and predicate waits, tweens
    // 5. animation state machines (time, events, transitions, state reactions)
    // 6. LateUpdate, deferred destruction, scene switches, then frameEnded
    void Tick(float frameDelta = 1.0f / 60.0f);
    // Ticks until `seconds` of real time have passed.
    void RunFor(double seconds, float frameDelta = 1.0f / 60.0f);
    // Ticks until `done` holds (asked before every frame) or `maxRealSeconds` of real time have
    // passed; returns done().
    bool RunUntil(const std::function<bool()>& done, double maxRealSeconds);
    // Raised as the last step of every frame, after its scene switch: one place to see each frame
    // whichever loop is ticking (a window draws it there).
    Event<> frameEnded;

    Clock& clock() { return clock_; }
    RandomSource& random() { return random_; }
    World& world() { return world_; }
    PhysicsWorld& physics() { return physics_; }
    FrameProfile& profile() { return profile_; }
    CoroutineScheduler& coroutines() { return coroutines_; }
    SceneManager& scenes() { return scenes_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    InputState& input() { return input_; }
    // Sampled at the start of every frame; null means nobody plays.
    void SetInputSource(std::unique_ptr<InputSource> source);
    Tweens& tweens() { return tweens_; }
    AnimationSystem& animation() { return animation_; }
    Settings& settings() { return *settings_; }
    AnalyticsSink& analytics() { return *analytics_; }
    AdvertisingSdk& ads() { return *adNetwork_; }
    SimulatedAdNetwork& adNetwork() { return *adNetwork_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    [[noreturn]] static void NoneRunning();

    static inline Runtime* current_ = nullptr;
    std::filesystem::path dataFolder_;
    Clock clock_;
    RandomSource random_;
    MainThreadQueue mainThread_;
    CoroutineScheduler coroutines_;
    FrameProfile profile_;  // before the physics and the world, which write to it
    PhysicsWorld physics_;  // before the world: its objects leave physics as they are destroyed
    World world_;
    SceneManager scenes_;
    Tweens tweens_{clock_};
    AnimationSystem animation_;
    std::unique_ptr<Settings> settings_;
    std::shared_ptr<AnalyticsSink> analytics_;
    std::unique_ptr<SimulatedAdNetwork> adNetwork_;
    InputState input_;
    std::unique_ptr<InputSource> inputSource_ = std::make_unique<NoInput>();
    double fixedAccumulator_ = 0;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
