#pragma once
// The board area inside its band, with the same margin (a fraction of the band's width) on
// all four sides.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class PiecesAreaResizer : public engine::Component {
public:
    engine::RectTransform* parentRT = nullptr;
    engine::RectTransform* RT = nullptr; // own rectangle when not set
    float widthMargin = 0;               // setting: fraction of the parent's width

    void Start() override;

    void OnScreenResized() override { Start(); }
    // Leaves the anchors alone while the parent has no height to take fractions of.
    void Resize();
};
