#pragma once
// The opponent's tile, face up, while it rises from the hand and lands on the board.
#include "board/PieceFaces.h"
#include "engine/Component.h"
#include "round/Types.h"

class OpponentsMovingPiece : public engine::Component {
public:
    TilePair values_{0, 0};
    const TableLook* look = nullptr; // the player's theme and look; from the tile's template
    TileFace face;
    void SetPoints() { ::SetPoints(face, values_, look); }
    void SetTheme() { ApplyTheme(face, values_, look); }
};
