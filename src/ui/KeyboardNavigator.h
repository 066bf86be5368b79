#pragma once
// The keys of one scene: it finds the top-most open layer, moves that layer's focus with the
// arrows and presses buttons the way a finger does, with a click at the button's centre, so a
// key does exactly what a touch would. The focus ring shows while the player is on the keys.
// Layers and the ring are held by weak handles: one destroyed or rebuilt is never read again.
#include "engine/Handle.h"
#include "engine/Keys.h"
#include "ui/PointerGestures.h"
#include <vector>

namespace ui {

class FocusRing;
class FocusScope;

class KeyboardNavigator : public engine::KeyListener {
public:
    // Bottom to top, as they are drawn; when the scene gives none, every layer of the scene in
    // tree order, found when the navigator starts and found again when one of them has gone.
    std::vector<engine::Handle<FocusScope>> scopes;
    engine::Handle<FocusRing> ring;

    void Start() override;
    FocusScope* TopOpen();
    // The focused button of `scope`, moved on to a live one when it has gone.
    engine::Node* Focused(FocusScope& scope);

    bool OnKey(const engine::KeyEvent& key) override;
    void Update() override;

private:
    void FindScopes();
    bool Navigate(FocusScope& scope, const engine::KeyEvent& key);
    void Press(engine::Node& button);
    PointerGestures gestures_{true};
    bool foundScopes_ = false; // the layers were found in the scene, not given by it
};

} // namespace ui
