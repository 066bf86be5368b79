#pragma once
// Playing the hand from the keys: Left and Right move the focus over the tiles that can be
// played, Enter or Space plays the focused one. A tile with one place is played by the call a
// tap on it ends in (HandView::PlayTile); one that fits both ends is picked up and held over an
// end, the placement marks show which, the arrows carry it to the other end, Enter lets it go
// there and Escape puts it back, by the pointer gestures a finger would make there.
// What it serves is held by weak handles, so nothing it points at is read after it has gone.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Keys.h"
#include "round/Types.h"
#include "ui/PointerGestures.h"

class Game;
namespace ui {
class FocusRing;
class FocusScope;
class KeyboardNavigator;
} // namespace ui

class KeyboardPlay : public engine::Component {
public:
    engine::Handle<Game> game;
    engine::Handle<ui::KeyboardNavigator> navigator;
    engine::Handle<ui::FocusScope> table; // the layer this serves: the table with the hand
    engine::Handle<ui::FocusRing> ring;
    int glideSteps = 6;  // frames a held tile takes to glide to an end
    int settleSteps = 6; // frames it rests over the end before it is let go
    double stepSeconds = 1.0 / 60;

    // The table's keys (the navigator asks first); true when taken.
    bool OnKey(const engine::KeyEvent& key);
    void Update() override;
    engine::Node* FocusedTile(); // on the player's turn, a lit tile; else none
    bool ChoosingEnd() const { return choosing_; }

private:
    void Play(Game& round, engine::Node& tile);
    void KeyWhileHolding(const engine::KeyEvent& key);
    void ChooseToward(engine::Key key);
    void LetGo();
    void PutBack();
    engine::Vec2 EndPoint(Branch end) const;
    engine::Vec2 PointerPoint() const;

    ui::PointerGestures gestures_{true};
    engine::Handle<engine::Node> focus_;
    int focusIndex_ = 0;
    bool choosing_ = false;
    Branch end_ = Branch::LEFT;
    engine::Vec2 slot_; // the held tile's place in the hand
};
