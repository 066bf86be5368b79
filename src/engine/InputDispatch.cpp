/*
 * Delivers a frame's queued input to components, and finds which node lies under a pixel.
 * Hit-testing walks both roots in draw order and keeps the last match, then climbs from that node
 * to the nearest enabled pointer target. The pointer state carries the press from event to event
 * as a weak handle, so a target destroyed while pressed just gets no further calls. Each queue is
 * emptied before its own handlers run, so input of the same kind queued by a handler waits for the
 * next Dispatch.
 */
#include "engine/InputDispatch.h"
#include "engine/PauseGroup.h"
#include "engine/World.h"
#include <utility>

namespace engine {

// ---- hit-testing --------------------------------------------------------------------------

Node* InputDispatch::HitTest(Vec2 pixel) const {
    const Vec2 p = world_.screen().PixelToWorld(pixel);
    Node* best = nullptr;
    HitNode(world_.sceneRoot(), Affine2{}, p, false, best);
    // Walked second, so a hit under the persistent root replaces one in the scene.
    HitNode(world_.persistentRoot(), Affine2{}, p, false, best);
    return best;
}

// Recursive, parents before children: a later match overwrites `best`, so a child beats its parent
// and a later sibling an earlier one.
void InputDispatch::HitNode(const Node& node, const Affine2& parentWorld, Vec2 point, bool paused,
                            Node*& best) const {
    if (!node.activeSelf() || !node.IsAlive()) {
        return;
    }
    if (world_.scheduler().AnyPaused()) {
        if (const auto* group = node.GetComponent<PauseGroup>()) {
            paused = group->paused(); // the nearest group decides, also for one not paused
        }
    }
    // Such a group takes its whole subtree out of hit-testing, so the point falls through to what
    // lies beneath.
    if (const auto* group = node.GetComponent<FadeGroup>();
        group && group->enabled && !group->blocksRaycasts) {
        return;
    }
    const Affine2 world = node.parent() ? parentWorld * node.rect().LocalMatrix() : Affine2{};
    const LocalRect r = node.rect().Rect();
    const Vec2 local = world.Inverse().Apply(point);
    const bool inside =
        local.x >= r.xMin && local.x <= r.xMax() && local.y >= r.yMin && local.y <= r.yMax();
    if (node.GetComponent<Clip>() && !inside) {
        return;
    }
    // A paused node is not hit itself, yet its children are still visited, as a nested group may
    // be unpaused.
    if (inside && !paused) {
        for (const auto& comp : node.components()) {
            if (!comp->HasRole(kRoleGraphic)) {
                continue;
            }
            const auto* g = static_cast<const Graphic*>(comp.get());
            if (g->enabled && g->raycastTarget && !g->IsDestroyed()) {
                best = const_cast<Node*>(&node);
                break;
            }
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        HitNode(node.child(i), world, point, paused, best);
    }
}

// The top-most graphic decides alone: if neither its node nor an ancestor holds an enabled target,
// the result is null, even when a target lies beneath it.
PointerTarget* InputDispatch::TargetAt(Vec2 pixel) const {
    for (Node* n = HitTest(pixel); n; n = n->parent()) {
        for (const auto& comp : n->components()) {
            if (!comp->HasRole(kRolePointerTarget)) {
                continue;
            }
            auto* t = static_cast<PointerTarget*>(comp.get());
            if (t->enabled && !t->IsDestroyed()) {
                return t;
            }
        }
    }
    return nullptr;
}

// ---- the pointer --------------------------------------------------------------------------

void InputDispatch::Dispatch() {
    DispatchPointer();
    for (const auto& act : std::exchange(pendingActs_, {})) {
        act();
    }
    DispatchKeys();
}

void InputDispatch::DispatchPointer() {
    auto events = std::move(pendingPointer_);
    pendingPointer_.clear();
    for (const PointerEvent& e : events) {
        if (e.type == PointerEvent::Type::Down && pointer_.down) {
            // A press made from keys is still held and the player touches the screen: the
            // held one lets go where it is first, so no target is left pressed for ever.
            ReleasePointer(pointer_.pixel);
        }
        pointer_.pixel = e.pixel;
        const PointerData data = world_.screen().PointerAt(e.pixel);
        if (e.type == PointerEvent::Type::Down) {
            // A press made from keys keeps the flag as it was and a real one clears it; no press
            // sets it.
            keysInUse_ = keysInUse_ && e.fromKeys;
            pointer_.down = true;
            pointer_.dragging = false;
            pointer_.pressPixel = e.pixel;
            PointerTarget* t = TargetAt(e.pixel);
            pointer_.pressed = t ? t->handle<PointerTarget>() : Handle<PointerTarget>();
            if (t) {
                t->pressed = true;
                t->OnPointerDown(data);
            }
        } else if (e.type == PointerEvent::Type::Move) {
            PointerTarget* t = pointer_.pressed.get();
            // With the default threshold of 10, a move to 9 pixels away does nothing, and one to
            // 10 begins the drag and goes to OnDrag as well.
            if (pointer_.down && t && !pointer_.dragging &&
                Length(e.pixel - pointer_.pressPixel) >= dragThresholdPixels) {
                pointer_.dragging = true;
                t->OnBeginDrag(data);
            }
            if (pointer_.dragging && t) {
                t->OnDrag(data);
            }
        } else {
            ReleasePointer(e.pixel);
        }
    }
}

void InputDispatch::ReleasePointer(Vec2 pixel) {
    const PointerData data = world_.screen().PointerAt(pixel);
    PointerTarget* t = pointer_.pressed.get();
    pointer_.down = false;
    if (t) {
        t->pressed = false;
        t->OnPointerUp(data);
        if (pointer_.dragging) {
            t->OnEndDrag(data);
        }
        // Asked again, because the calls above may have destroyed the target. A drag does not rule
        // out the click: releasing over the same target still gives one.
        if (pointer_.pressed.get() == t && TargetAt(pixel) == t) {
            t->OnClick(data);
        }
    }
    // Cleared last, so the handlers above can still read the drag from pointer().
    pointer_.dragging = false;
    pointer_.pressed = {};
}

// ---- keys and the focus -------------------------------------------------------------------

namespace {

void CollectKeyListeners(Node& node, std::vector<Handle<KeyListener>>& out) {
    if (!node.activeSelf() || !node.IsAlive()) {
        return;
    }
    for (const auto& c : node.components()) {
        if (c->HasRole(kRoleKeyListener) && c->enabled && c->IsStarted() && !c->IsDestroyed()) {
            out.push_back(static_cast<KeyListener*>(c.get())->handle<KeyListener>());
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        CollectKeyListeners(node.child(i), out);
    }
}

} // namespace

void InputDispatch::DispatchKeys() {
    if (pendingKeys_.empty()) {
        return;
    }
    const auto keys = std::move(pendingKeys_);
    pendingKeys_.clear();
    keysInUse_ = true;
    for (const KeyEvent& key : keys) {
        // Gathered again for each key: the one before may have opened or closed a window.
        std::vector<Handle<KeyListener>> listeners;
        CollectKeyListeners(world_.sceneRoot(), listeners);
        CollectKeyListeners(world_.persistentRoot(), listeners);
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            KeyListener* listener = it->get();
            // An earlier listener may have closed this one's window without taking the key, so it
            // is checked at the moment of the call.
            if (listener && listener->node().activeInHierarchy() && listener->OnKey(key)) {
                break;
            }
        }
    }
}

void InputDispatch::SetFocused(bool focused) {
    if (focused == focused_) {
        return;
    }
    // Stored before the calls, so a handler that reads focused() gets the new value.
    focused_ = focused;
    world_.lifecycle().NotifyActive(false, [focused](Component& c) { c.OnFocusChanged(focused); });
}

} // namespace engine
