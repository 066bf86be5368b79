#pragma once
// The tile templates of the game scene: board tile, hand tile, dragged copy, opponent's
// face-down tile, stock tile and the opponent's flying tile.
#include "engine/World.h"

engine::Template BoardTileTemplate();
engine::Template HandTileTemplate();
engine::Template DraggingTileTemplate();
engine::Template OpponentTileTemplate();
engine::Template StockTileTemplate();
engine::Template MovingTileTemplate();
