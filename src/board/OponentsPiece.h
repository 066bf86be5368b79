#pragma once
// A face-down tile of the opponent's hand, in the selected theme's back from the moment it is
// made.
#include "board/PieceFaces.h"
#include "engine/Component.h"
#include "round/Types.h"

class OponentsPiece : public engine::Component {
public:
    TilePair values_{0, 0};
    const TableLook* look = nullptr; // the player's theme; from the tile's template
    engine::Image* back = nullptr;   // the tile's picture
    void Awake() override { SetTheme(); }
    void Initialize(const TilePair& values) {
        values_ = values;
        SetTheme();
    }
    void SetTheme() { ApplyBack(back, look); }
};
