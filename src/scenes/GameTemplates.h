#pragma once
// The tile templates of the game scene: board tile, hand tile, dragged copy, opponent's
// face-down tile, stock tile and the opponent's flying tile.
#include "engine/World.h"

// The longest press that still counts as a tap. Mouse clicks and relaxed finger taps are held
// up to about 0.2 s; the game sees a press one frame later or earlier than it happened (17 ms
// at 60 frames a second, 33 ms at 30) and touch screens add 10-20 ms of jitter between the
// down and the up. A drag from the hand to the board takes longer than this anyway.
constexpr float kTapTime = 0.25f;

engine::Template BoardTileTemplate();
engine::Template HandTileTemplate();
engine::Template DraggingTileTemplate();
engine::Template OpponentTileTemplate();
engine::Template StockTileTemplate();
engine::Template MovingTileTemplate();
