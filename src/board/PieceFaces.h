#pragma once
// The faces shared by every face-up tile: the pip table, the face refresh and the spot colour
// of the selected theme.
#include "board/TableLook.h"
#include "engine/Math.h"
#include "round/Types.h"
#include <array>

namespace engine {
class Image;
class Node;
} // namespace engine

// Which of a half's seven spots are lit for `value` (3x3 grid without the top and bottom
// middles: 0 1 / 2 3 4 / 5 6). Any value outside 0..6 lights none.
std::array<bool, 7> GetValuePointsSettings(int value);

// The spot colour for `value` under the look's theme, or under theme `theme` (the rainbow
// theme's colours come with the look; without one its spots are black).
engine::Color GetDotColor(int value, const TableLook* look);
engine::Color GetDotColor(int value, int theme, const TableLook* look);
// The colour a table tile's spots are printed in: the rule's, its black in the theme's ink.
engine::Color SpotInk(int value, const TableLook* look);

// The references of one face-up tile's face, filled by its template.
struct TileFace {
    std::array<engine::Node*, 7> pointsA{};
    std::array<engine::Node*, 7> pointsB{};
    engine::Image* imageTop = nullptr;
    engine::Image* imageBottom = nullptr;
    engine::Node* pointA = nullptr; // holder of the A half's spots
    engine::Node* pointB = nullptr;
    engine::Image* body = nullptr; // the tile itself, in the theme's face-up picture
};

// Shows `values` on the face: pictures in the look the player chose, else pips; in the
// look's theme either way. Without a look: pips, in the template's pictures.
void SetPoints(TileFace& face, const TilePair& values, const TableLook* look);
// Gives the face the look's theme: its tile picture, and its ink to the spots of `values`.
// Picture mode keeps its pictures, on the theme's tile.
void ApplyTheme(TileFace& face, const TilePair& values, const TableLook* look);
// Gives a face-down tile the look's back.
void ApplyBack(engine::Image* back, const TableLook* look);
