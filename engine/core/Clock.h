#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The virtual clock of a run. Real time advances by exactly the frame delta given to Tick; game time
// by that times the time scale.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    double time = 0;          // game time
    double unscaledTime = 0;  // real time since the run started
    float deltaTime = 0;      // game time of this frame (the fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    double levelLoadTime = 0;  // game time at which the active scene was loaded
    bool inFixedStep = false;
    // The device's wall clock when real time was 0; it runs on with real time from there.
    std::chrono::system_clock::time_point wallClockAtStart;
};

}  // namespace engine
