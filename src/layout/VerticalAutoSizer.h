#pragma once
// The middle band between the top strip and the player's hand strip. It reads the strips'
// occupations rather than their anchors, so it does not matter which of them starts first.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}
class VerticalSizeUI;
class MyPiecesSizeUI;

class VerticalAutoSizer : public engine::Component {
public:
    VerticalSizeUI* top = nullptr; // taken as a top strip whatever its position setting
    MyPiecesSizeUI* bot = nullptr;
    engine::RectTransform* RT = nullptr; // own rectangle when not set

    void Start() override;

    void OnScreenResized() override { Start(); }
    void Resize();
};
