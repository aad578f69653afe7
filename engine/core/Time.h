#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace engine {

// Reads the clock of the current runtime. Inline: every hook of every behaviour asks for the frame's
// length.
class Time {
public:
    static float time() { return static_cast<float>(clock().time); }
    static double timeAsDouble() { return clock().time; }
    static float deltaTime() {
        const Clock& now = clock();
        return now.inFixedStep ? Clock::kFixedDeltaTime : now.deltaTime;
    }
    static float unscaledTime() { return static_cast<float>(clock().unscaledTime); }
    static float unscaledDeltaTime() { return clock().unscaledDeltaTime; }
    static double unscaledTimeAsDouble() { return clock().unscaledTime; }
    static float fixedDeltaTime() { return Clock::kFixedDeltaTime; }
    static float timeScale() { return clock().timeScale; }
    static void SetTimeScale(float scale);
    static float timeSinceLevelLoad() {
        const Clock& now = clock();
        return static_cast<float>(now.time - now.levelLoadTime);
    }
    static int64_t frameCount() { return clock().frameCount; }

    // The device's wall clock (what a phone shows as now): virtual like the rest of the clock, so a
    // run repeats, and settable as a player may set the phone's clock.
    static std::chrono::system_clock::time_point now();
    static void SetNow(std::chrono::system_clock::time_point wallClock);

private:
    static Clock& clock() { return Runtime::Current().clock(); }
};

}  // namespace engine
