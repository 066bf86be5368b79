#pragma once
// A strip along the top or the bottom of its parent, a set fraction of the parent's height.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

enum class CanvasPostition { TOP = 0, BOT = 1 };

class VerticalSizeUI : public engine::Component {
public:
    CanvasPostition canvasPosition = CanvasPostition::TOP; // setting
    engine::RectTransform* RT = nullptr;                   // own rectangle when not set
    float occupation = 0;                                  // setting: fraction of the height

    void Start() override;

    void OnScreenResized() override { Start(); }
    void Resize();
};
