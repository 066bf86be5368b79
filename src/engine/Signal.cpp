/*
 * Parks a routine with the shared raise count and a mark; the wait is over once the count exceeds
 * the mark.
 */
#include "engine/Signal.h"

namespace engine {

bool SignalWait::await_ready() const noexcept {
    return state_->raises > mark_;
}

void SignalWait::await_suspend(Routine::HandleType h) const {
    Routine::promise_type& p = h.promise();
    MarkWait(p, pass_ == WaitKind::NextFrame ? WaitKind::NextFrame : WaitKind::EndOfFrame, 0);
    p.signal = state_;
    p.signalMark = mark_;
}

} // namespace engine
