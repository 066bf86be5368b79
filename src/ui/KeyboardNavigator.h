#pragma once
// The keys of one scene: it finds the top-most open layer, moves that layer's focus with the
// arrows and presses buttons the way a finger does, with a click at the button's centre, so a
// key does exactly what a touch would. The focus ring shows while the player is on the keys.
#include "engine/Keys.h"
#include "ui/PointerGestures.h"
#include <vector>

namespace ui {

class FocusRing;
class FocusScope;

class KeyboardNavigator : public engine::KeyListener {
public:
    // Bottom to top, as they are drawn; when the scene gives none, every layer of the scene in
    // tree order, found when the navigator starts.
    std::vector<FocusScope*> scopes;
    FocusRing* ring = nullptr;

    void Start() override;
    FocusScope* TopOpen() const;
    // The focused button of `scope`, moved on to a live one when it has gone.
    engine::Node* Focused(FocusScope& scope);

    bool OnKey(const engine::KeyEvent& key) override;
    void Update() override;

private:
    bool Navigate(FocusScope& scope, const engine::KeyEvent& key);
    void Press(engine::Node& button);
    PointerGestures gestures_{true};
};

} // namespace ui
