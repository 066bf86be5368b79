#pragma once
// The frame's drawing: the two trees in order (the scene's, then the persistent nodes') as a
// list of images, texts and clips in pixels, alpha multiplied down the fade groups.
#include "engine/Render.h"

namespace engine {

class Node;
class Screen;

// Reuses the list's items (and their strings' storage) from the frame before.
void BuildDrawList(const Node& sceneRoot, const Node& persistentRoot, const Screen& screen,
                   Color clearColor, DrawList& out);

} // namespace engine
