#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from other threads (advertising callbacks, background loads).
// The Runtime drains it at the start of every frame, so jobs run between frames on the main thread.
class MainThreadQueue {
public:
    // Safe from any thread. An empty job is refused with a warning.
    void Post(std::function<void()> job);

    // Runs, on the calling thread and in posting order, every job posted before the call started and
    // returns how many ran. Jobs posted while draining wait for the next Drain. A job that throws is
    // reported and the rest still run.
    int Drain();

    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
};

}  // namespace engine
