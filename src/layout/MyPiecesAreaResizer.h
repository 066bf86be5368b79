#pragma once
// The player's hand area: side margins a fraction of the parent's width, half that at the
// bottom, and the top edge on the lower edge of `topRT`.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class MyPiecesAreaResizer : public engine::Component {
public:
    engine::RectTransform* parentRT = nullptr;
    engine::RectTransform* RT = nullptr; // own rectangle when not set
    engine::RectTransform* topRT = nullptr;
    float widthMargin = 0; // setting: fraction of the parent's width

    void Start() override;

    void OnScreenResized() override { Start(); }
    // Leaves the anchors alone while the parent has no height to take fractions of.
    void Resize();
};
