/*
 * Jobs pile up under a mutex and leave in whole batches, so the lock covers only changes to the
 * list and never the running of a job.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> job) {
    if (!job) {
        Debug::LogWarning("MainThreadQueue: an empty job was posted and is ignored");
        return;
    }
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap leaves jobs_ empty, so a job that posts again fills the next batch and cannot
        // disturb the loop below.
        batch.swap(jobs_);
    }
    // Run without the lock: jobs may post more, and other threads keep posting meanwhile.
    for (auto& job : batch) {
        try {
            job();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("MainThreadQueue: a job failed: ") + e.what());
        } catch (...) {
            Debug::LogError("MainThreadQueue: a job failed with an unknown exception");
        }
    }
    // Failed jobs count too: three jobs of which one throws return 3.
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

}  // namespace engine
