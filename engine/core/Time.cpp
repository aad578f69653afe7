#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
Clock& CurrentClock() {
    return Runtime::Current().clock();
}
}  // namespace

float Time::time() {
    return static_cast<float>(CurrentClock().time);
}
double Time::timeAsDouble() {
    return CurrentClock().time;
}
float Time::deltaTime() {
    const Clock& clock = CurrentClock();
    return clock.inFixedStep ? Clock::kFixedDeltaTime : clock.deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(CurrentClock().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return CurrentClock().unscaledDeltaTime;
}
double Time::unscaledTimeAsDouble() {
    return CurrentClock().unscaledTime;
}
float Time::timeScale() {
    return CurrentClock().timeScale;
}
void Time::SetTimeScale(float scale) {
    CurrentClock().timeScale = scale < 0 ? 0 : scale;
}
float Time::timeSinceLevelLoad() {
    const Clock& clock = CurrentClock();
    return static_cast<float>(clock.time - clock.levelLoadTime);
}
int64_t Time::frameCount() {
    return CurrentClock().frameCount;
}

namespace {
std::chrono::system_clock::duration RealTimeSinceStart(const Clock& clock) {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(clock.unscaledTime));
}
}  // namespace

std::chrono::system_clock::time_point Time::now() {
    const Clock& clock = CurrentClock();
    return clock.wallClockAtStart + RealTimeSinceStart(clock);
}

void Time::SetNow(std::chrono::system_clock::time_point wallClock) {
    Clock& clock = CurrentClock();
    clock.wallClockAtStart = wallClock - RealTimeSinceStart(clock);
}

}  // namespace engine
