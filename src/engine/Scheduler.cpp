/*
 * Steps the world's routines. Starting one runs it to its first wait; MarkWait stamps that wait on
 * the promise, and ResumeRoutines later compares the stamp with the current frame, phase and
 * owner's clock to see whether it is due. Stopping sets a flag, and CompactRoutines destroys
 * ended, stopped or ownerless entries once no step is running. TimeAt and IsPaused take their
 * answers from the nearest PauseGroup up the node tree.
 */
#include "engine/Scheduler.h"
#include "engine/PauseGroup.h"
#include "engine/Signal.h"
#include "engine/World.h"
#include <algorithm>
#include <limits>

namespace engine {

struct Scheduler::RoutineEntry {
    int id = 0;
    Component* owner = nullptr;
    Handle<Component> ownerHandle;
    Routine routine;
    bool stopped = false;
    std::shared_ptr<const RoutineGroupMark> group;
    bool Live() const { return !stopped && !routine.Done() && !(group && group->stopped); }
};

Scheduler::Scheduler(World& world) : world_(world) {}

Scheduler::~Scheduler() = default;

void Scheduler::Clear() {
    routines_.clear();
}

void MarkWait(Routine::promise_type& promise, WaitKind kind, double seconds) {
    const Scheduler& scheduler = promise.world->scheduler();
    promise.wait = kind;
    promise.waitFrame = scheduler.currentFrame();
    promise.waitPhase = scheduler.currentPhase();
    // An owner's clock at 12.0 and a wait of 0.5 give 12.5, compared later with that same clock.
    promise.until = (promise.owner ? promise.owner->time() : promise.world->time()) + seconds;
    // Drops the signal of an earlier wait, which would otherwise still hold this one back.
    promise.signal.reset();
}

bool OwnerTime::await_suspend(Routine::HandleType h) noexcept {
    const Routine::promise_type& p = h.promise();
    now = p.owner ? p.owner->time() : p.world->time();
    return false;
}

int Scheduler::StartRoutine(Component& owner, Routine routine,
                            std::shared_ptr<const RoutineGroupMark> group) {
    if (routine.Done() || owner.IsDestroyed() || !owner.node().activeInHierarchy()) {
        world_.Log("a routine was started on an inactive or destroyed object and does not run");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutine_++;
    entry->owner = &owner;
    entry->ownerHandle = owner.handle<Component>();
    entry->routine = std::move(routine);
    entry->group = std::move(group);
    // Must be set before the first step, since MarkWait reads the world and owner from the
    // promise.
    entry->routine.handle().promise().world = &world_;
    entry->routine.handle().promise().owner = &owner;
    // The entry is on the heap, so this reference survives growth of the list when the first step
    // starts further routines.
    RoutineEntry& ref = *entry;
    routines_.push_back(std::move(entry));
    const int id = ref.id;
    Resume(ref);
    return id;
}

void Scheduler::Resume(RoutineEntry& entry) {
    // A depth rather than a flag, because a step may start another routine and so nest.
    ++resumeDepth_;
    entry.routine.Step();
    --resumeDepth_;
}

void Scheduler::StopRoutine(int id) {
    for (auto& r : routines_) {
        if (r->id == id) {
            // Only flagged: the routine may be stopping itself, and its frame must outlive the
            // running step.
            r->stopped = true;
        }
    }
}

void Scheduler::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner) {
            r->stopped = true;
        }
    }
}

int Scheduler::RunningRoutines() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->Live(); }));
}

int Scheduler::RunningIn(const RoutineGroupMark& group) const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(),
                      [&group](const auto& r) { return r->group.get() == &group && r->Live(); }));
}

bool Scheduler::MayResume(const RoutineEntry& e) const {
    // The handle is tested before the owner pointer is followed, as the owner may be gone.
    return e.Live() && e.ownerHandle && !IsPaused(e.owner->node());
}

double Scheduler::SecondsToNextTimedWait() const {
    // Infinity means no timed wait can end as things stand; an overdue one gives 0.
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : routines_) {
        if (!MayResume(*e)) {
            continue;
        }
        const auto& p = e->routine.Innermost().promise();
        if (p.wait == WaitKind::Seconds) {
            soonest = std::min(soonest, std::max(0.0, p.until - e->owner->time()));
        }
    }
    return soonest;
}

void Scheduler::ResumeRoutines(bool endOfFrame) {
    const long frame = currentFrame();
    // Routines started during this pass have waits stamped now and are not due yet.
    for (size_t i = 0; i < routines_.size(); ++i) {
        // Indexed, with the size read afresh each turn, because a step may append to the list.
        RoutineEntry& e = *routines_[i];
        if (!MayResume(e)) {
            continue;
        }
        if (SignalHolds(e)) {
            continue;
        }
        const auto& p = e.routine.Innermost().promise();
        bool due = false;
        if (endOfFrame) {
            // A wait begun earlier in frame 10 is due at the end of frame 10; one begun during
            // that end-of-frame phase is due in frame 11.
            due = p.wait == WaitKind::EndOfFrame &&
                  (p.waitFrame < frame || p.waitPhase < static_cast<int>(FramePhase::EndOfFrame));
        } else if (p.waitFrame < frame) {
            // The frame test above means that even a wait of zero seconds lasts until a later
            // frame.
            due = p.wait == WaitKind::NextFrame ||
                  (p.wait == WaitKind::Seconds && e.owner->time() >= p.until);
        }
        if (due) {
            Resume(e);
        }
    }
    CompactRoutines();
}

bool Scheduler::SignalHolds(RoutineEntry& e) {
    const auto& p = e.routine.Innermost().promise();
    // Raises are checked before the signal's life, so one raised and then destroyed still lets its
    // routine go on.
    if (!p.signal || p.signal->raises > p.signalMark) {
        return false;
    }
    if (!p.signal->alive) {
        e.stopped = true; // the signal went with its owner: the wait could never end
    }
    return true;
}

void Scheduler::CompactRoutines() {
    // Called within a step or from a destructor below, this leaves the list alone; a later call
    // does the removal.
    if (resumeDepth_ > 0 || dropping_) {
        return;
    }
    // The frames go after the list is settled: their locals' destructors may start routines.
    const auto firstDropped = std::stable_partition(
        routines_.begin(), routines_.end(),
        [](const std::unique_ptr<RoutineEntry>& r) { return r->Live() && r->ownerHandle; });
    // Moved out first, so a destructor that starts a routine appends to a list already in order.
    // The stable partition keeps the survivors in starting order.
    std::vector<std::unique_ptr<RoutineEntry>> dropped(std::make_move_iterator(firstDropped),
                                                       std::make_move_iterator(routines_.end()));
    routines_.erase(firstDropped, routines_.end());
    dropping_ = true;
    dropped.clear();
    dropping_ = false;
}

long Scheduler::currentFrame() const {
    return world_.clock().frameCount();
}

void Scheduler::EnterPhase(FramePhase p) {
    phase_ = static_cast<int>(p);
    if (onPhase) {
        onPhase(p);
    }
}

// ---- pause groups -------------------------------------------------------------------------

namespace {

// The search begins at the node itself and stops at the first group; groups further up are not
// consulted here.
const PauseGroup* NearestPauseGroup(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (const auto* group = n->GetComponent<PauseGroup>()) {
            return group;
        }
    }
    return nullptr;
}

} // namespace

double Scheduler::TimeAt(const Node& node) const {
    const PauseGroup* group = NearestPauseGroup(node);
    return group ? group->time() : world_.time();
}

bool Scheduler::IsPaused(const Node& node) const {
    // Saves the walk up the tree when no group is paused.
    if (pausedGroups_ == 0) {
        return false;
    }
    const PauseGroup* group = NearestPauseGroup(node);
    return group && group->paused();
}

} // namespace engine
