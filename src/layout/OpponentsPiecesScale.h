#pragma once
// Scales the opponent's hand row so all its tiles fit in one row of `totalRT`. Each frame closes
// `rescaleSpeed` of the gap to the fitting scale (20 % by default; counted in frames, not
// seconds); an empty hand takes the fitting scale at once.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class OpponentsPiecesScale : public engine::Component {
public:
    static constexpr float kRowHeight = 50; // units of one row at scale 1

    engine::RectTransform* totalRT = nullptr; // the area to fit
    engine::RectTransform* RT = nullptr;      // the row to scale; own rectangle when not set
    float rescaleSpeed = 0.2f;
    float targetScale = 1; // the last fitting scale computed for a non-empty hand

    void Start() override;

    void OnScreenResized() override { Start(); }
    void Update() override { SetScale(); }
    void SetScale();
};
