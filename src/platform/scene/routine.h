#pragma once
// Routines: C++20 coroutines that a component runs over several frames.
//
//   Routine Blink() {
//       co_await WaitSeconds(0.5f);     // scaled game time
//       co_await WaitRealSeconds(1);    // unscaled time
//       co_await NextFrame();
//       co_await EndOfFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await OtherRoutine();        // runs it and waits for it to finish
//   }
//   StartRoutine(Blink());
//
// The scheduler owns the coroutine frames: it resumes each one at the frame phase its wait names
// and destroys the frame when the routine ends or its owner is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const RoutineId&, const RoutineId&) = default;
};

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

class Routine;

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;  // a duration until the scheduler fixes the due moment
    bool dueFixed = false;
    double due = 0;
    std::function<bool()> until;
    std::coroutine_handle<> child;  // a routine awaited by this one, not yet started
    uint64_t childEntry = 0;        // the scheduler's entry running the child
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Game logic has no exceptions; one escaping a routine is a programming error.
        void unhandled_exception() { std::terminate(); }

        // Awaiting another routine starts it and waits for it.
        auto await_transform(Routine child);
        template <class A>
        A&& await_transform(A&& awaitable) {
            return std::forward<A>(awaitable);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine frame to its new owner (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
template <WaitKind K>
struct SimpleWait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{};
        h.promise().wait.kind = K;
        h.promise().wait.seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline auto WaitSeconds(float seconds) {
    return detail::SimpleWait<WaitKind::Seconds>{seconds};
}
inline auto WaitRealSeconds(float seconds) {
    return detail::SimpleWait<WaitKind::RealSeconds>{seconds};
}
inline auto NextFrame() {
    return detail::SimpleWait<WaitKind::NextFrame>{};
}
inline auto EndOfFrame() {
    return detail::SimpleWait<WaitKind::EndOfFrame>{};
}

struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait{};
        h.promise().wait.kind = WaitKind::Until;
        h.promise().wait.until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct ChildRoutineAwait {
    Routine::Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = RoutineWait{};
        h.promise().wait.kind = WaitKind::Child;
        h.promise().wait.child = child;
    }
    void await_resume() const noexcept {}
};

inline auto Routine::promise_type::await_transform(Routine child) {
    return ChildRoutineAwait{child.Release()};
}

}  // namespace platform
