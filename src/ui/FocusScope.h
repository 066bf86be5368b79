#pragma once
// One layer the keys act in: the menu, the game table, a window or a panel. Its live buttons
// take the focus in turn with the arrow keys, Enter (or Space) presses the focused one, and
// Escape presses its way back. The scene's navigator serves the top-most open layer.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Keys.h"
#include <functional>
#include <vector>

namespace engine {
class Node;
}

namespace ui {

// A button a person could press now: live, and switched on.
bool IsPressable(const engine::Node* node);
// Weak handles to `nodes` (a null one gives an empty handle): a layer's buttons may be
// destroyed or rebuilt while the layer stays.
std::vector<engine::Handle<engine::Node>> HandlesOf(const std::vector<engine::Node*>& nodes);
// The first of `candidates` still there and pressable, or null.
engine::Node* FirstPressable(const std::vector<engine::Handle<engine::Node>>& candidates);

class FocusScope : public engine::Component {
public:
    // The first live one takes the focus when the layer has none; else the first button.
    std::vector<engine::Handle<engine::Node>> defaultButtons;
    // Escape presses the first live one (a theme panel's Back before the window's close).
    std::vector<engine::Handle<engine::Node>> backButtons;
    // Keys that press the focused button.
    std::vector<engine::Key> pressKeys{engine::Key::Enter, engine::Key::Space};
    // A layer whose own component reads the keys first (true: taken) and shows its own focus:
    // the game table, whose focus is on the hand's tiles.
    std::function<bool(const engine::KeyEvent&)> keys;
    bool ownFocus = false;

    // Shown and not faded out: a window fading in already counts, one faded out no longer.
    bool IsOpen() const;
    // The live buttons that can take the focus now, in tree order.
    std::vector<engine::Node*> Buttons() const;
    bool Presses(engine::Key key) const;

    engine::Handle<engine::Node> focus; // the focused button; kept while the layer is closed
    int focusIndex = 0;                 // its place among Buttons(), for when it goes
};

} // namespace ui
