#pragma once
// Pointer gestures played out over frames, as a finger makes them: presses, moves and releases
// at world points, each point read when its event is due (a tile or a board may move on the
// way), one event a frame at most, like a real touch stream. The built-in player and the
// keyboard press buttons and drag through these; a move they make (a tile played, a stock tile
// drawn) goes the way a touch's release ends in, so no rule of play is written twice.
#include "engine/Backend.h"
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

namespace engine {
class Node;
class World;
} // namespace engine

namespace ui {

// Shown: active and not on its way out.
bool IsShown(const engine::Node* node);
// Usable by a person now: shown, fully faded in, and under no inert or see-through group.
bool IsLive(const engine::Node* node);
engine::Vec2 CentreOf(const engine::Node& node); // world units

class PointerGestures {
public:
    using Where = std::function<engine::Vec2()>; // a world point

    // `fromKeys`: the events stand for key presses (the world keeps showing the key focus).
    explicit PointerGestures(bool fromKeys = false) : fromKeys_(fromKeys) {}

    void Press(double at, Where where);
    void Move(double at, Where where);
    void Release(double at, Where where);
    // A press and a release at one point: a tap, or a click on a button.
    void Tap(double at, engine::Vec2 point);
    // `steps` moves `step` seconds apart along the line from `from` to `to()`, the first at
    // `at`; returns the time one step after the last.
    double Glide(double at, engine::Vec2 from, const Where& to, int steps, double step);

    bool Idle() const { return queue_.empty(); }
    // When the last queued event is due (`now` when none is queued): a gesture added after
    // the ones on their way starts there.
    double End(double now) const { return queue_.empty() ? now : std::max(now, queue_.back().at); }
    // The next event that is due at `now`, in the screen's pixels.
    std::optional<engine::PointerEvent> Next(const engine::World& world, double now);

private:
    struct Step {
        double at = 0; // game clock
        engine::PointerEvent::Type type = engine::PointerEvent::Type::Move;
        Where where;
    };
    std::deque<Step> queue_;
    bool fromKeys_;
};

} // namespace ui
