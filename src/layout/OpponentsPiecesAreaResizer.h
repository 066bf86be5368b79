#pragma once
// The opponent's hand area: the full height, a fraction of the width off each side.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class OpponentsPiecesAreaResizer : public engine::Component {
public:
    engine::RectTransform* RT = nullptr; // own rectangle when not set
    float widthMargin = 0;               // setting: fraction of the parent's width

    void Start() override;

    void OnScreenResized() override { Start(); }
    void Resize();
};
