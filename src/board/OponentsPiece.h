#pragma once
// A face-down tile of the opponent's hand.
#include "engine/Component.h"
#include "round/Types.h"

class OponentsPiece : public engine::Component {
public:
    TilePair values_{0, 0};
    void Initialize(const TilePair& values) { values_ = values; }
    void SetTheme() {}
};
