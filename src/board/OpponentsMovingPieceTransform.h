#pragma once
// Lands the opponent's flying tile on its board tile, then hands the turn on.
#include "engine/Animation.h"
#include "engine/Component.h"
#include <functional>

class OpponentsMovingPieceTransform : public engine::Component {
public:
    engine::Curve placeAnimCurve = engine::Curve::EaseOut();
    float timeToPlace = 0.3f;
    engine::RectTransform* RT = nullptr;            // own rectangle: the flight container
    const engine::RectTransform* boardRT = nullptr; // the board container: tiles land in it
    std::function<void()> onLanded;
    std::function<void()> placeSound; // the tile's sound as it lands; from the scene builder // the
                                      // frame after the tile landed
    engine::RectTransform* movingPieceRT_ = nullptr;
    engine::RectTransform* targetPlacedPieceRT = nullptr;

    void Awake() override;
    engine::Routine CR_PlacePiece();
    bool IsLanding() const { return landing_; }

private:
    bool landing_ = false;
};
