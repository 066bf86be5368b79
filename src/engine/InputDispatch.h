#pragma once
// Pointer and key input. Mouse and touch are one pointer: a press goes to the top-most live
// element under it (draw order, respecting fade and pause groups), the release to the element
// that got the press, and a click fires on a release over it; a drag begins once the pointer
// has moved the threshold away from the press. Keys go to the key listeners after the frame's
// pointer events, the top-most first. The window's input focus is told to every component.
#include "engine/Backend.h"
#include "engine/Handle.h"
#include "engine/Keys.h"
#include "engine/Math.h"
#include "engine/Ui.h"
#include <functional>
#include <vector>

namespace engine {

class World;
class Node;

struct PointerState {
    bool down = false;
    Vec2 pixel;
    Vec2 pressPixel;
    bool dragging = false;
    Handle<PointerTarget> pressed;
};

class InputDispatch {
public:
    explicit InputDispatch(World& world) : world_(world) {}
    InputDispatch(const InputDispatch&) = delete;
    InputDispatch& operator=(const InputDispatch&) = delete;

    void QueuePointer(PointerEvent event) { pendingPointer_.push_back(event); }
    // Keys, heard by the key listeners after the frame's pointer events.
    void QueueKey(KeyEvent event) { pendingKeys_.push_back(event); }
    // What a built-in player does in place of a touch (a move the touch would end in): run in
    // the next frame where its pointer events are dispatched, after them, before the keys, so
    // it happens on the very frame, and at the point of it, that the touch's release would.
    void QueueAct(std::function<void()> act) { pendingActs_.push_back(std::move(act)); }
    // The frame's pointer events, then the acts, then its keys.
    void Dispatch();

    // The player's last act was a key rather than a touch or a click: the game then shows
    // where the keys act. Pointer events the game makes from keys leave it as it is.
    bool keysInUse() const { return keysInUse_; }
    const PointerState& pointer() const { return pointer_; }
    float dragThresholdPixels = 10;

    // The top-most live element under the pixel, and the pointer target it belongs to.
    Node* HitTest(Vec2 pixel) const;
    PointerTarget* TargetAt(Vec2 pixel) const;

    // Whether the program's window has the input focus; the backend reports changes, and
    // every active component hears them.
    bool focused() const { return focused_; }
    void SetFocused(bool focused);

private:
    void DispatchPointer();
    void ReleasePointer(Vec2 pixel);
    void DispatchKeys();
    void HitNode(const Node& node, const Affine2& parentWorld, Vec2 point, bool paused,
                 Node*& best) const;

    World& world_;
    std::vector<PointerEvent> pendingPointer_;
    PointerState pointer_;
    std::vector<std::function<void()>> pendingActs_;
    std::vector<KeyEvent> pendingKeys_;
    bool keysInUse_ = false;
    bool focused_ = true;
};

} // namespace engine
