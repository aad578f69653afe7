/*
 * Suspends coroutines by writing what they wait for into their CoroutineTask, where the scheduler
 * reads it to decide when to resume them. A nested coroutine joins the stack of its caller's task,
 * so one task carries the whole nest. Each await finds the task through the caller's promise,
 * which Start or the parent's await has filled in before the body runs.
 */
#include "engine/core/Coroutine.h"

#include <exception>
#include <string>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Debug::LogError("Coroutine stopped by an exception: " + what);
    // The scheduler cancels a failed task as a whole, so an exception in a child ends its callers
    // too instead of reaching them.
    if (task) task->failed = true;
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

void Coroutine::await_suspend(Handle caller) {
    CoroutineTask* task = caller.promise().task;
    // Release empties the awaited object, so its destructor leaves alone the frame that the task's
    // stack now holds.
    Handle child = Release();
    child.promise().task = task;
    task->stack.push_back(child);
    task->wait = WaitKind::None;  // the scheduler resumes the child right away
}

namespace {
CoroutineTask& TaskOf(Coroutine::Handle caller) {
    return *caller.promise().task;
}
}  // namespace

void WaitForSeconds::await_suspend(Coroutine::Handle caller) const {
    CoroutineTask& task = TaskOf(caller);
    task.wait = WaitKind::GameTime;
    task.until = Time::timeAsDouble() + seconds_;
    task.suspendedFrame = Time::frameCount();
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle caller) const {
    CoroutineTask& task = TaskOf(caller);
    task.wait = WaitKind::RealTime;
    task.until = Time::unscaledTimeAsDouble() + seconds_;
    task.suspendedFrame = Time::frameCount();
}

void NextFrame::await_suspend(Coroutine::Handle caller) const {
    CoroutineTask& task = TaskOf(caller);
    task.wait = WaitKind::NextFrame;
    task.suspendedFrame = Time::frameCount();
}

void WaitUntil::await_suspend(Coroutine::Handle caller) const {
    CoroutineTask& task = TaskOf(caller);
    task.wait = WaitKind::Until;
    task.predicate = predicate_;
    task.suspendedFrame = Time::frameCount();
}

}  // namespace engine
