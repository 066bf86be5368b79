#pragma once
// Something a component tells the routines that wait for it: a tile landed, a window closed,
// the last round's tiles are gone. The raiser calls Raise(); a routine waits with
//   co_await landed.Raised();
// and goes on at the first end of a frame (or, asked so, the first routines pass of a frame)
// after a raise, met in its turn as a routine testing a condition once a frame would meet it.
// A raise before the wait began does not count: where the awaited thing may have happened
// already, test for it first, or take a mark before starting it and wait with RaisedSince.
// The signal keeps nothing of the routines that wait: a waiting routine whose owner goes stops
// as routines do, and one whose signal goes (with the object holding it) before a raise it
// waits for stops silently too; a raise just before the signal went still counts.
#include "engine/Routine.h"
#include <memory>

namespace engine {

// What a signal and the routines waiting for it share: it outlives the signal for them.
struct SignalState {
    long raises = 0;
    bool alive = true;
};

// Awaited by a routine; made by Signal::Raised and Signal::RaisedSince.
class SignalWait {
public:
    SignalWait(std::shared_ptr<const SignalState> state, long mark, WaitKind pass)
        : state_(std::move(state)), mark_(mark), pass_(pass) {}
    // A raise since the mark goes on at once, without a wait.
    bool await_ready() const noexcept;
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<const SignalState> state_;
    long mark_;
    WaitKind pass_;
};

class Signal {
public:
    Signal() = default;
    ~Signal() { state_->alive = false; }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Raise() { ++state_->raises; }
    // How many times it has been raised: a mark for RaisedSince.
    long raises() const { return state_->raises; }

    // A raise after this moment. `pass` is EndOfFrame or NextFrame: which pass of the frame
    // the routine goes on in.
    SignalWait Raised(WaitKind pass = WaitKind::EndOfFrame) const {
        return {state_, state_->raises, pass};
    }
    // A raise after `mark` (taken from raises()), which may have come already.
    SignalWait RaisedSince(long mark, WaitKind pass = WaitKind::EndOfFrame) const {
        return {state_, mark, pass};
    }

private:
    std::shared_ptr<SignalState> state_ = std::make_shared<SignalState>();
};

} // namespace engine
