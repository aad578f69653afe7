#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

CoroutineScheduler::CoroutineScheduler(const Clock& clock) : clock_(clock) {}

CoroutineScheduler::~CoroutineScheduler() {
    StopEverything();
}

CoroutineId CoroutineScheduler::Start(ObjectId owner, Coroutine coroutine) {
    auto task = std::make_unique<CoroutineTask>();
    task->id = ++lastId_;
    task->owner = owner;
    Coroutine::Handle handle = coroutine.Release();
    handle.promise().task = task.get();
    task->stack.push_back(handle);
    CoroutineTask& started = *task;
    tasks_.push_back(std::move(task));
    // Runs at once up to its first wait, like any timed sequence.
    Resume(started);
    const CoroutineId id{started.id};
    RemoveFinished();
    return id;
}

void CoroutineScheduler::Resume(CoroutineTask& task) {
    ++busy_;
    task.running = true;
    while (!task.stack.empty() && !task.cancelled) {
        Coroutine::Handle top = task.stack.back();
        task.wait = WaitKind::None;
        top.resume();
        if (task.failed) {
            task.cancelled = true;
        } else if (top.done()) {
            task.stack.pop_back();
            top.destroy();
            // The caller (if any) carries on from here in the same pass.
        } else if (task.wait != WaitKind::None) {
            break;  // waiting
        }
        // wait None and not done: a child was pushed; run it next.
    }
    task.running = false;
    if (task.stack.empty()) task.cancelled = true;
    --busy_;
}

void CoroutineScheduler::Cancel(CoroutineTask& task) {
    task.cancelled = true;
}

void CoroutineScheduler::RemoveFinished() {
    // Frames are destroyed only here, never while any coroutine is running: a stopped one may be on
    // the stack, and a pass may hold a snapshot of the tasks.
    if (busy_ > 0) return;
    for (auto& task : tasks_) {
        if (!task->cancelled || task->running) continue;
        while (!task->stack.empty()) {
            task->stack.back().destroy();
            task->stack.pop_back();
        }
    }
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const auto& task) { return task->cancelled && !task->running; }),
                 tasks_.end());
}

void CoroutineScheduler::Stop(CoroutineId id) {
    for (auto& task : tasks_) {
        if (task->id == id.value) Cancel(*task);
    }
    RemoveFinished();
}

void CoroutineScheduler::StopAll(ObjectId owner) {
    for (auto& task : tasks_) {
        if (task->owner == owner) Cancel(*task);
    }
    RemoveFinished();
}

void CoroutineScheduler::StopEverything() {
    for (auto& task : tasks_) Cancel(*task);
    RemoveFinished();
}

template <class Due>
void CoroutineScheduler::ResumeWhere(Due due) {
    // Walk a snapshot: tasks started during the pass wait for the next one.
    ++busy_;
    snapshot_.clear();
    for (auto& task : tasks_) snapshot_.push_back(task.get());
    for (CoroutineTask* task : snapshot_) {
        if (task->cancelled || task->running) continue;
        if (!Object::Resolve(task->owner)) {
            Cancel(*task);
            continue;
        }
        if (task->suspendedFrame >= clock_.frameCount) continue;  // a wait never ends in the frame it began
        if (due(*task)) Resume(*task);
    }
    --busy_;
    RemoveFinished();
}

void CoroutineScheduler::ResumeRealTimeWaits() {
    ResumeWhere([this](const CoroutineTask& task) {
        return task.wait == WaitKind::RealTime && clock_.unscaledTime >= task.until;
    });
}

void CoroutineScheduler::ResumeFrameWaits() {
    ResumeWhere([this](const CoroutineTask& task) {
        switch (task.wait) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::GameTime:
                return clock_.time >= task.until;
            case WaitKind::Until:
                return task.predicate && task.predicate();
            default:
                return false;
        }
    });
}

}  // namespace engine
