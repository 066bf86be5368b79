#pragma once
// The timed routines and the frame's phases. A routine is owned by a component and waits on
// that component's clock: the game clock less the stretches its nearest pause group stood
// still. It stops silently when its owner is destroyed or deactivated, when it is stopped by
// its id, or when the group it was started in is stopped (RoutineGroup.h).
#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class World;
class Component;
class Node;

enum class FramePhase {
    Clock = 1,
    Pointer = 2,
    Start = 3,
    Update = 4,
    Routines = 5,
    Destroy = 6,
    Draw = 7,
    EndOfFrame = 8
};

class Scheduler {
public:
    explicit Scheduler(World& world);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait; 0 when the owner cannot run one. Given
    // a group's mark, it stops once the mark says so.
    int StartRoutine(Component& owner, Routine routine,
                     std::shared_ptr<const RoutineGroupMark> group = {});
    void StopRoutine(int id);
    void StopRoutinesOf(const Component& owner);
    int RunningRoutines() const;
    // The running routines started under `group`'s mark.
    int RunningIn(const RoutineGroupMark& group) const;
    // Destroys the frames of stopped routines now, or after the pass when one is running.
    void DropStopped() { CompactRoutines(); }
    // Seconds until the first routine waiting out a time is due, each on its owner's clock;
    // infinity when none is (a loop that sleeps while the screen is still wakes for it).
    double SecondsToNextTimedWait() const;
    // Resumes the routines whose wait is over: those of the next frame and of seconds at the
    // routines' point of the frame, those of the end of the frame after the drawing.
    void ResumeRoutines(bool endOfFrame);
    // Whether a routine is running a step now (what it destroys is freed only after).
    bool resuming() const { return resumeDepth_ > 0; }
    // Drops every routine at once (the world's end).
    void Clear();

    long currentFrame() const;
    int currentPhase() const { return phase_; }
    void EnterPhase(FramePhase p);
    void EndFrame() { phase_ = 0; }
    std::function<void(FramePhase)> onPhase; // for tests: each step as it begins

    // The clock of the nearest pause group above `node`, else the game clock.
    double TimeAt(const Node& node) const;
    // Whether the nearest pause group above `node` is paused.
    bool IsPaused(const Node& node) const;
    // While no group is paused, nothing need look for them.
    bool AnyPaused() const { return pausedGroups_ > 0; }
    void CountPausedGroup(int change) { pausedGroups_ += change; }

private:
    struct RoutineEntry;
    // A live routine whose owner's clock runs: its wait can end.
    bool MayResume(const RoutineEntry& e) const;
    void Resume(RoutineEntry& entry);
    // A wait for a signal not raised since its mark; one whose signal is gone stops its routine.
    bool SignalHolds(RoutineEntry& e);
    void CompactRoutines();

    World& world_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    int nextRoutine_ = 1;
    int resumeDepth_ = 0;
    bool dropping_ = false; // the frames of stopped routines are being destroyed
    int phase_ = 0;
    int pausedGroups_ = 0;
};

} // namespace engine
