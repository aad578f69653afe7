#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Clock;

// The state of one started coroutine: its stack of nested coroutines and what it waits for.
struct CoroutineTask {
    uint64_t id = 0;
    ObjectId owner;
    std::vector<Coroutine::Handle> stack;  // innermost last
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    int64_t suspendedFrame = 0;
    bool running = false;
    bool cancelled = false;
    bool failed = false;
};

// Runs every coroutine of the world. Tasks are resumed from here, one level at a time, so that a
// chain of nested coroutines finishing at once never deepens the stack.
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(const Clock& clock);
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    CoroutineId Start(ObjectId owner, Coroutine coroutine);
    void Stop(CoroutineId id);
    void StopAll(ObjectId owner);
    void StopEverything();

    void ResumeRealTimeWaits();  // start of frame
    void ResumeFrameWaits();     // after Update: game time, next frame, predicates

    size_t RunningCount() const { return tasks_.size(); }
    const Clock& clock() const { return clock_; }

private:
    void Resume(CoroutineTask& task);
    void Cancel(CoroutineTask& task);
    void RemoveFinished();
    template <class Due>
    void ResumeWhere(Due due);

    const Clock& clock_;
    std::vector<std::unique_ptr<CoroutineTask>> tasks_;
    std::vector<CoroutineTask*> snapshot_;  // kept from pass to pass, so a pass does not allocate
    uint64_t lastId_ = 0;
    int busy_ = 0;
};

}  // namespace engine
