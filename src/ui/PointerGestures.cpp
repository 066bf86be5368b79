/*
 * Tests whether nodes are shown or usable, and queues pointer events that Next hands out one at a
 * time as they fall due. Points are kept as functions and evaluated only in Next, so an event
 * lands where its target is then; Tap instead fixes its point when queued.
 */
#include "ui/PointerGestures.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace ui {

using engine::Node;
using engine::PointerEvent;
using engine::Vec2;

bool IsShown(const Node* node) {
    return node && node->activeInHierarchy() && !node->IsDestroyRequested();
}

bool IsLive(const Node* node) {
    if (!IsShown(node)) {
        return false;
    }
    for (const Node* p = node; p; p = p->parent()) {
        // Each group is tested alone, not multiplied: two at 0.995 pass, one at 0.98 fails.
        if (const auto* g = p->GetComponent<engine::FadeGroup>();
            g && g->enabled && (g->alpha < 0.99f || !g->interactable || !g->blocksRaycasts)) {
            return false;
        }
    }
    return true;
}

Vec2 CentreOf(const Node& node) {
    Vec2 corners[4];
    node.rect().WorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

void PointerGestures::Press(double at, Where where) {
    queue_.push_back({at, PointerEvent::Type::Down, std::move(where)});
}

void PointerGestures::Move(double at, Where where) {
    queue_.push_back({at, PointerEvent::Type::Move, std::move(where)});
}

void PointerGestures::Release(double at, Where where) {
    queue_.push_back({at, PointerEvent::Type::Up, std::move(where)});
}

void PointerGestures::Tap(double at, Vec2 point) {
    Press(at, [point] { return point; });
    Release(at, [point] { return point; });
}

double PointerGestures::Glide(double at, Vec2 from, const Where& to, int steps, double step) {
    // With 4 steps of 0.1 from time 2, moves fall at 2.0 to 2.3 with k from 0.25 to 1, and 2.4 is
    // returned.
    for (int i = 1; i <= steps; ++i, at += step) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        Move(at, [from, to, k] { return from + (to() - from) * k; });
    }
    return at;
}

std::optional<PointerEvent> PointerGestures::Next(const engine::World& world, double now) {
    // Only the front is checked, so events must be queued in time order; an early one behind a
    // late one waits.
    if (queue_.empty() || now < queue_.front().at) {
        return std::nullopt;
    }
    const Step step = std::move(queue_.front());
    queue_.pop_front();
    PointerEvent event{step.type, world.screen().WorldToPixel(step.where())};
    event.fromKeys = fromKeys_;
    return event;
}

} // namespace ui
