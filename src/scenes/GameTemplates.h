#pragma once
// The tile templates of the game scene: board tile, hand tile, dragged copy, opponent's
// face-down tile, stock tile and the opponent's flying tile.
#include "engine/World.h"

class TableLook;

// The longest press that still counts as a tap. Mouse clicks and relaxed finger taps are held
// up to about 0.2 s; the game sees a press one frame later or earlier than it happened (17 ms
// at 60 frames a second, 33 ms at 30) and touch screens add 10-20 ms of jitter between the
// down and the up. A drag from the hand to the board takes longer than this anyway.
constexpr float kTapTime = 0.25f;

// Every tile a template makes shows `look` (the player's theme and look; none shows the
// templates' own pictures in pips).
engine::Template BoardTileTemplate(const TableLook* look);
engine::Template HandTileTemplate(const TableLook* look);
engine::Template DraggingTileTemplate(const TableLook* look);
engine::Template OpponentTileTemplate(const TableLook* look);
engine::Template StockTileTemplate(const TableLook* look);
engine::Template MovingTileTemplate(const TableLook* look);
