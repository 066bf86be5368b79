#pragma once
// Routines that belong to one stretch of play (a round of a game, say) rather than only to
// their owners: started through the group, they stop together when the stretch ends.
//   RoutineGroup round;
//   round.Start(owner, CR_Deal());   // runs as owner.StartRoutine would, and belongs to `round`
//   round.Stop();                     // every routine started in it so far: no further step
// A routine of a group still stops with its owner as every routine does. Stop() (and the end
// of the group) marks its routines stopped: none of them resumes again, however its wait was
// to end, and routines started in the group afterwards belong to it afresh and run. A stopped
// routine's frame, with its locals and whatever routine it awaits, is destroyed by the
// scheduler at once when no routine is running a step, else right after the pass that is
// running (a routine may stop its own group: it goes on to its next wait and never resumes).
// The destructors of those locals run outside any step, possibly after the owner was freed:
// they may free memory and release handles, and reach scene objects only through handles,
// never through the owner or a plain pointer. A routine that must undo something when it is
// cut short leaves that to whoever stops its group.
#include "engine/Routine.h"
#include <memory>

namespace engine {

class Component;
class Scheduler;

// What the scheduler keeps of a group for each of its routines: whether it was stopped.
struct RoutineGroupMark {
    bool stopped = false;
};

class RoutineGroup {
public:
    RoutineGroup() = default;
    ~RoutineGroup() { Stop(); }
    RoutineGroup(const RoutineGroup&) = delete;
    RoutineGroup& operator=(const RoutineGroup&) = delete;

    // As owner.StartRoutine: runs the routine at once up to its first wait; its id, or 0.
    int Start(Component& owner, Routine routine);
    // Stops every routine started in the group so far.
    void Stop();
    // How many routines started in it since the last Stop are still running.
    int Running() const;

private:
    std::shared_ptr<RoutineGroupMark> mark_ = std::make_shared<RoutineGroupMark>();
    Scheduler* scheduler_ = nullptr; // where its routines run, once one has started
};

} // namespace engine
