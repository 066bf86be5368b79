#pragma once
// Scene data for the debug overlay: a translucent panel over the top-left part of the screen
// with a small left-aligned text, which lets every pointer press through to the game.
namespace engine {
class Node;
}

// Returns the overlay's root node (it carries the DebugSystem). Its components wake when the
// outermost build ends, so the settings are in place by then.
engine::Node& BuildDebugOverlay(engine::Node& parent, bool activate);
