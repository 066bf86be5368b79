#pragma once
// Lands the opponent's flying tile on its board tile, then hands the turn on.
#include "engine/Animation.h"
#include "engine/Component.h"

class Game;

class OpponentsMovingPieceTransform : public engine::Component {
public:
    engine::Curve placeAnimCurve = engine::Curve::EaseOut();
    float timeToPlace = 0.3f;
    float startTime = 0;
    engine::RectTransform* RT = nullptr; // own rectangle: the flight container
    Game* game = nullptr;
    engine::RectTransform* movingPieceRT_ = nullptr;
    engine::RectTransform* targetPlacedPieceRT = nullptr;

    void Awake() override;
    engine::Routine CR_PlacePiece();
    bool IsLanding() const { return landing_; }

private:
    bool landing_ = false;
};
