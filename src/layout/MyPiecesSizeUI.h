#pragma once
// The strip at the bottom of the game area that holds the player's hand.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class MyPiecesSizeUI : public engine::Component {
public:
    engine::RectTransform* RT = nullptr; // own rectangle when not set
    float occupation = 0;                // setting: fraction of the height

    void Start() override;

    void OnScreenResized() override { Start(); }
    void Resize();
};
