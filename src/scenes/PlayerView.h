#pragma once
// What the player can use on the game screen now, read off the screen as a person would: the
// lit tiles of the hand and the stock tiles that can still be taken.
#include <vector>

class Game;
namespace engine {
class Node;
}

// The hand's playable tiles, in hand order; none unless the hand takes a touch now.
std::vector<engine::Node*> LitHandTiles(const Game& game);
// The stock window's tiles a tap draws now; none unless the window is open for the player.
std::vector<engine::Node*> OpenStockTiles(const Game& game);
