#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct CoroutineTask;

// A timed sequence: a function returning Coroutine that waits with co_await. It does nothing until
// handed to Behaviour::StartCoroutine, and ends with its owner (destroyed or deactivated).
// Awaiting another Coroutine runs it to its end first.
//
// GCC 12: name awaitables before awaiting them (`WaitForSeconds wait(1); co_await wait;`) rather
// than building temporaries with lambdas or braced lists inside the co_await expression.
class [[nodiscard]] Coroutine {
public:
    struct promise_type {
        CoroutineTask* task = nullptr;
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Awaiting a child coroutine: the scheduler runs it, then resumes the caller.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle caller);
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Identifies a started coroutine, for StopCoroutine.
struct CoroutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until };

// Waits in game time (stands still while the time scale is 0).
class WaitForSeconds {
public:
    explicit WaitForSeconds(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle caller) const;
    void await_resume() const noexcept {}

private:
    double seconds_;
};

// Waits in real time, whatever the time scale.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle caller) const;
    void await_resume() const noexcept {}

private:
    double seconds_;
};

class NextFrame {
public:
    NextFrame() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle caller) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame the predicate holds (checked once per frame, after Update).
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return false; }
    void await_suspend(Coroutine::Handle caller) const;
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

}  // namespace engine
