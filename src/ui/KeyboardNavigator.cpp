/*
 * Turns key events into focus moves and simulated clicks for the top-most open layer. OnKey offers
 * the key to the layer's own handler, then holds it back while a click is playing, and otherwise
 * lets Navigate move the focus or queue a tap. Update plays the queued tap out one event per call
 * and shows the ring on the focused button. Both paths get the focus from Focused, which repairs
 * it when its button is no longer usable, so the ring and the keys agree.
 */
#include "ui/KeyboardNavigator.h"
#include "engine/Navigation.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "ui/FocusRing.h"
#include "ui/FocusScope.h"
#include <algorithm>

namespace ui {

using engine::Key;
using engine::Node;

namespace {

bool IsArrow(Key key) {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

engine::Direction DirectionOf(Key key) {
    switch (key) {
    case Key::Left:
        return engine::Direction::Left;
    case Key::Right:
        return engine::Direction::Right;
    case Key::Up:
        return engine::Direction::Up;
    default:
        return engine::Direction::Down;
    }
}

} // namespace

void KeyboardNavigator::Start() {
    if (scopes.empty()) {
        foundScopes_ = true;
        FindScopes();
    }
}

void KeyboardNavigator::FindScopes() {
    std::vector<FocusScope*> found;
    world().sceneRoot().GetComponentsInChildren(found);
    scopes.clear();
    for (FocusScope* scope : found) {
        scopes.push_back(scope->handle<FocusScope>());
    }
}

FocusScope* KeyboardNavigator::TopOpen() {
    // One empty handle is enough to trigger a new search, but only for layers found here; a list
    // given by the scene is kept as it is.
    const bool anyGone = std::any_of(scopes.begin(), scopes.end(),
                                     [](const engine::Handle<FocusScope>& s) { return !s; });
    if (foundScopes_ && anyGone) {
        FindScopes(); // a layer was destroyed, perhaps to be built anew
    }
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        if (FocusScope* scope = it->get(); scope != nullptr && scope->IsOpen()) {
            return scope;
        }
    }
    return nullptr;
}

Node* KeyboardNavigator::Focused(FocusScope& scope) {
    Node* focus = scope.focus.get();
    if (IsPressable(focus)) {
        return focus;
    }
    const std::vector<Node*> buttons = scope.Buttons();
    if (buttons.empty()) {
        return nullptr;
    }
    // A focus never placed (or on a button since rebuilt) goes to the layer's default; one
    // whose button went out of use (a stock tile taken, a page button gone inert) to the
    // button now in its place.
    Node* chosen = focus == nullptr ? FirstPressable(scope.defaultButtons) : nullptr;
    if (chosen == nullptr) {
        // The old index is clamped into the current list: with focusIndex 4 and three buttons
        // left, the last one, index 2, is taken.
        chosen = buttons[std::min(static_cast<size_t>(std::max(scope.focusIndex, 0)),
                                  buttons.size() - 1)];
    }
    scope.focus = chosen->handle();
    const auto at = std::find(buttons.begin(), buttons.end(), chosen);
    scope.focusIndex = static_cast<int>(at - buttons.begin());
    return chosen;
}

bool KeyboardNavigator::OnKey(const engine::KeyEvent& key) {
    FocusScope* scope = TopOpen();
    if (scope == nullptr) {
        return false;
    }
    if (scope->keys && scope->keys(key)) {
        return true;
    }
    if (!gestures_.Idle()) {
        return true; // a click is on its way; the next key waits for it
    }
    return Navigate(*scope, key);
}

bool KeyboardNavigator::Navigate(FocusScope& scope, const engine::KeyEvent& key) {
    if (key.key == Key::Escape) {
        // A held key's repeats are swallowed without pressing, and Escape counts as taken even
        // when no back button is usable.
        if (Node* back = FirstPressable(scope.backButtons); back != nullptr && !key.repeat) {
            Press(*back);
        }
        return true;
    }
    // Escape is handled above this check, so a layer that shows its own focus still gets its way
    // back.
    if (scope.ownFocus) {
        return false;
    }
    if (scope.Presses(key.key)) {
        if (Node* focused = Focused(scope); focused != nullptr && !key.repeat) {
            Press(*focused);
        }
        return true;
    }
    if (!IsArrow(key.key)) {
        return false;
    }
    const FocusRing* shownRing = ring.get();
    const bool wasShown = shownRing != nullptr && shownRing->Visible();
    // Called before the ring test so that the focus is placed even when this arrow only reveals
    // it.
    Node* focused = Focused(scope);
    if (focused == nullptr || !wasShown) {
        return true; // the first arrow only shows where the focus is
    }
    const std::vector<Node*> buttons = scope.Buttons();
    // Centres are stored in the same order as the buttons, so the index that comes back fits both
    // lists.
    std::vector<engine::Vec2> centres;
    int from = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        centres.push_back(CentreOf(*buttons[i]));
        from = buttons[i] == focused ? static_cast<int>(i) : from;
    }
    if (const int to = engine::NeighbourIndex(centres, from, DirectionOf(key.key)); to >= 0) {
        scope.focus = buttons[static_cast<size_t>(to)]->handle();
        scope.focusIndex = to;
    }
    return true;
}

void KeyboardNavigator::Press(Node& button) {
    gestures_.Tap(world().time(), CentreOf(button));
}

void KeyboardNavigator::Update() {
    // This comes before the early returns: a click already queued must finish even if the ring is
    // absent or the keys are no longer in use.
    if (const auto event = gestures_.Next(world(), world().time())) {
        world().input().QueuePointer(*event);
    }
    FocusRing* shown = ring.get();
    if (!world().input().keysInUse() || shown == nullptr) {
        return;
    }
    FocusScope* scope = TopOpen();
    if (scope == nullptr || scope->ownFocus) {
        return;
    }
    if (Node* focused = Focused(*scope)) {
        shown->Show(*focused);
    }
}

} // namespace ui
