/*
 * Ties routines to a shared mark that the scheduler reads.
 */
#include "engine/RoutineGroup.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

int RoutineGroup::Start(Component& owner, Routine routine) {
    scheduler_ = &owner.world().scheduler();
    return scheduler_->StartRoutine(owner, std::move(routine), mark_);
}

void RoutineGroup::Stop() {
    mark_->stopped = true;
    // The old routines keep the stopped mark; a fresh one lets later starts run.
    mark_ = std::make_shared<RoutineGroupMark>();
    if (scheduler_ != nullptr) {
        scheduler_->DropStopped();
    }
}

int RoutineGroup::Running() const {
    return scheduler_ != nullptr ? scheduler_->RunningIn(*mark_) : 0;
}

} // namespace engine
