#pragma once
// The score strip: hangs from the top of its parent, 1.5 times as tall as the header's
// bottom bar.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class MyScoreCanvasResizer : public engine::Component {
public:
    engine::RectTransform* headerBotRT = nullptr;
    engine::RectTransform* parentRT = nullptr;
    engine::RectTransform* RT = nullptr; // own rectangle when not set

    void Start() override;

    void OnScreenResized() override { Start(); }
    // Leaves the anchors alone while the parent has no height to take fractions of.
    void Resize();
};
