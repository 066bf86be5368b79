#pragma once
// Timed routines: C++20 coroutines owned by a component and stepped by the world's frame loop.
// A routine runs at once up to its first wait when started, then resumes when its wait is over:
//   co_await NextFrame{};      after the next frame's updates
//   co_await EndOfFrame{};     after this frame has been drawn
//   co_await Seconds{0.5f};    after that much of the owner's clock, at the update point of a
//                              later frame (a paused owner's clock stands still)
//   co_await OtherRoutine();   runs it at once up to its first wait, with the same owner, and
//                              goes on in the very pass in which it ends; pass it named
//                              values, not braced temporaries that own memory (g++ 12 destroys
//                              those twice)
//   co_await signal.Raised();  at the first end of a frame after the signal is raised (Signal.h)
//   co_await OwnerTime{};      no wait: the owner's clock now, as the timed waits read it
#include "engine/Coroutine.h"
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class World;
class Component;
struct SignalState;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds };

class Routine {
public:
    struct promise_type {
        World* world = nullptr;
        const Component* owner = nullptr; // whose clock the waits read
        WaitKind wait = WaitKind::None;
        long waitFrame = 0;
        int waitPhase = 0;
        double until = 0;
        // A wait for a signal: it is due once the signal's raise count passes the mark; a
        // signal gone before that ends the routine silently.
        std::shared_ptr<const SignalState> signal;
        long signalMark = 0;
        co::coroutine_handle<promise_type> awaiting; // the routine waiting for this one to end
        co::coroutine_handle<promise_type> awaited;  // the routine this one waits for
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using HandleType = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : h_(h) {}
    Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    HandleType handle() const { return h_; }
    bool Done() const { return !h_ || h_.done(); }
    // The routine whose wait is the one that counts: the innermost one awaited.
    HandleType Innermost() const {
        HandleType h = h_;
        while (h && h.promise().awaited) {
            h = h.promise().awaited;
        }
        return h;
    }

    // Resumes the innermost routine, then each one that awaited it as they end in turn (the
    // scheduler does the handing back: no symmetric transfer, which the browser build's
    // WebAssembly cannot do without tail calls).
    void Step() {
        HandleType h = Innermost();
        h.resume();
        while (h.done() && h.promise().awaiting) {
            const HandleType awaiting = h.promise().awaiting;
            awaiting.promise().awaited = {};
            h = awaiting;
            h.resume(); // its await ends, and the frame of the ended routine goes with it
        }
    }

    // Awaited by another routine (as a temporary, so the awaiting frame owns it): it runs now,
    // on the awaiting routine's world and owner; one that ends at once lets it go on at once.
    bool await_ready() const noexcept { return Done(); }
    bool await_suspend(HandleType awaiting) noexcept {
        promise_type& p = h_.promise();
        p.world = awaiting.promise().world;
        p.owner = awaiting.promise().owner;
        p.awaiting = awaiting;
        awaiting.promise().awaited = h_;
        h_.resume();
        if (!h_.done()) {
            return true;
        }
        awaiting.promise().awaited = {};
        return false;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    HandleType h_;
};

// Records the wait on the routine's promise; the world decides when to resume it.
void MarkWait(Routine::promise_type& promise, WaitKind kind, double seconds);

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const {
        MarkWait(h.promise(), WaitKind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const {
        MarkWait(h.promise(), WaitKind::EndOfFrame, 0);
    }
    void await_resume() const noexcept {}
};

// The clock of the routine's owner (which stands still while a pause group above it is
// paused), read without a wait.
struct OwnerTime {
    double now = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::HandleType h) noexcept; // reads the clock and goes on at once
    double await_resume() const noexcept { return now; }
};

struct Seconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const {
        MarkWait(h.promise(), WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

} // namespace engine
