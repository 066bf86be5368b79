#pragma once
// A sign that play stands still: while the program's window has lost the focus, a dimmed veil
// with "Paused" covers the game screen. Once the window is back, the first touch or key only
// takes the veil away, so the click that brought the window back never plays a tile or presses
// a button. It sits on a holder that stays active, so it hears the focus change while hidden.
#include "engine/Keys.h"
#include <functional>

class PauseVeil : public engine::KeyListener {
public:
    engine::Node* veil = nullptr;   // setting: the cover, which swallows every touch on it
    std::function<void()> onHidden; // setting: play goes on once the veil has gone

    void Awake() override;
    void OnFocusChanged(bool focused) override;
    bool OnKey(const engine::KeyEvent& key) override;
    // A touch on the veil: it goes once the window is back.
    void Touched();
    bool IsShown() const;

private:
    bool focusBack_ = false;
};
