#pragma once
// The bar along the lower edge of the opponent's hand area, as wide as that area.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class Separator : public engine::Component {
public:
    float height = 0;                    // setting
    engine::RectTransform* RT = nullptr; // own rectangle when not set
    engine::RectTransform* opponentsPiecesArea = nullptr;

    void Start() override;

    void OnScreenResized() override { Start(); }
    void SetSize();
};
