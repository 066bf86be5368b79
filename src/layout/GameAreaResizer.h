#pragma once
// Spans the game area over the full width, from the bottom of its parent up to the top of the
// safe-area panel, so nothing of the game sits under a notch.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class GameAreaResizer : public engine::Component {
public:
    static constexpr float anchorMinX = 0;
    static constexpr float anchorMaxX = 1;

    engine::RectTransform* RT = nullptr; // own rectangle, taken on start
    engine::RectTransform* safeAreaRT = nullptr;

    void Start() override;

    void OnScreenResized() override { Start(); }
    void Resize();
};
