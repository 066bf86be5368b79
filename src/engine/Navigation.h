#pragma once
// Moving a focus between elements on screen with arrow keys: the neighbour in a direction.
#include "engine/Math.h"
#include <vector>

namespace engine {

enum class Direction { Left, Right, Up, Down };

// The index of the point a press of `direction` moves to from `points[from]`: the nearest one
// within 60 degrees of that direction, measured with every step across counting as two steps
// along, so the next row down wins over a button far below, and the one straight below over
// one as near but off to the side. -1 when none.
int NeighbourIndex(const std::vector<Vec2>& points, int from, Direction direction);

} // namespace engine
