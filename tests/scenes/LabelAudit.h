#pragma once
// Looks at what a world draws, as the draw pass walks it, and lays every label out with the
// game's fonts as the renderer would: a text must fit its box without breaking a word or
// wrapping in a box made for one line, stay at or above its floor, stay on the screen, and keep
// clear of the pictures and texts beside it on its own layer (a window's backdrop starts one).
#include "engine/World.h"
#include <string>
#include <vector>

namespace platform {
class FontLibrary;
}

namespace label_audit {

// One line for each fault of the labels drawn now, naming the label and by how much it is off.
std::vector<std::string> AuditLabels(engine::World& world, platform::FontLibrary& fonts);

} // namespace label_audit
