/*
 * Keeps the wall clock as a start instant plus the unscaled time, so setting it moves only the
 * start.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    clock().timeScale = scale < 0 ? 0 : scale;
}

namespace {
std::chrono::system_clock::duration RealTimeSinceStart(const Clock& clock) {
    // The cast drops any fraction of a clock tick.
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(clock.unscaledTime));
}
}  // namespace

std::chrono::system_clock::time_point Time::now() {
    const Clock& current = clock();
    return current.wallClockAtStart + RealTimeSinceStart(current);
}

void Time::SetNow(std::chrono::system_clock::time_point wallClock) {
    Clock& current = clock();
    // Ten seconds in, setting 12:00:00 stores 11:59:50, so now() adds the ten back.
    current.wallClockAtStart = wallClock - RealTimeSinceStart(current);
}

}  // namespace engine
