#pragma once
// Lands the opponent's flying tile on its board tile, then hands the turn on.
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include <functional>

class OpponentsMovingPieceTransform : public engine::Component {
public:
    engine::Curve placeAnimCurve = engine::Curve::EaseOut();
    float timeToPlace = 0.3f;
    engine::RectTransform* RT = nullptr;            // own rectangle: the flight container
    const engine::RectTransform* boardRT = nullptr; // the board container: tiles land in it
    std::function<void()> onLanded;                 // the frame after the tile landed
    std::function<void()> placeSound; // the tile's sound as it lands; from the scene builder
    engine::RectTransform* movingPieceRT_ = nullptr;
    engine::RectTransform* targetPlacedPieceRT = nullptr;

    void Awake() override;
    engine::Routine CR_PlacePiece();
    // A copy is on its way; a new round that clears it ends the landing too.
    bool IsLanding() const { return static_cast<bool>(landing_); }

private:
    engine::Handle<engine::Node> landing_; // the copy in flight
};
