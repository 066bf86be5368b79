#pragma once
// Keys and game-pad buttons as the game sees them: a small vocabulary the platform converts its
// own events into, once. A game pad's buttons arrive as the keys they stand for (the platform
// decides which), so the game reads one kind of event whatever the player holds.
#include "engine/Component.h"

namespace engine {

enum class Key : unsigned char { Left, Right, Up, Down, Enter, Space, Tab, D, Escape, H };

struct KeyEvent {
    Key key = Key::Enter;
    bool repeat = false; // sent again by the system while the key is held
};

// Hears the keys of each frame, after that frame's pointer events. The top-most listener (the
// last in draw order) hears a key first; the first one to take it ends the key's round.
class KeyListener : public Component {
public:
    KeyListener() { AddRole(kRoleKeyListener); }
    virtual bool OnKey(const KeyEvent&) { return false; }
};

} // namespace engine
