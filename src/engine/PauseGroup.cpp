/*
 * Runs a clock that is the world's time less the paused stretches, and keeps the scheduler's count
 * of paused groups in step.
 */
#include "engine/PauseGroup.h"
#include "engine/World.h"

namespace engine {

double PauseGroup::time() const {
    return paused_ ? frozenAt_ : world().time() - pausedFor_;
}

void PauseGroup::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    if (paused) {
        frozenAt_ = time();
    } else {
        // Paused at 10 and resumed at 15, pausedFor_ becomes 5 and time() goes on from 10.
        pausedFor_ = world().time() - frozenAt_;
    }
    paused_ = paused;
    world().scheduler().CountPausedGroup(paused ? 1 : -1);
}

void PauseGroup::OnDestroy() {
    if (paused_) {
        world().scheduler().CountPausedGroup(-1);
        paused_ = false;
    }
}

} // namespace engine
