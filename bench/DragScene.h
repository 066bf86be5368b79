#pragma once
// The busiest ordinary game frame, built for the benchmarks: the real game scene with all 28
// tiles laid on the board and a hand tile being dragged over it.
#include "engine/World.h"

namespace bench {

struct DragSceneInfo {
    int boardTiles = 0;
    bool dragging = false;
};

// Loads the game scene into `world` (which must have no manager yet), waits for the player's
// turn, replaces the board by a legal 28-tile chain and presses a hand tile. Throws when the
// game never reaches that state.
DragSceneInfo BuildDragScene(engine::World& world);

// Whether the drag of BuildDragScene is still in progress.
bool StillDragging();

// Moves the pointer between two points over the board: queue once per frame so the dragged
// copy keeps gliding and the board marks keep being tested.
void QueueDragMove(engine::World& world, long frame);

// Moves the pointer along a slow loop across the whole board, as a player drags a tile about
// looking for its place: one step a frame, a lap every four seconds at 60 frames a second.
void QueueDragSweep(engine::World& world, long frame);

} // namespace bench
