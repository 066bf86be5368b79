#pragma once
// Keeps the home button's width in the 365 : 315 proportion of its picture to its height; the
// height is left as it is.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class HomeButtonResize : public engine::Component {
public:
    static constexpr float widthPixel = 365;
    static constexpr float heightPixel = 315;

    engine::RectTransform* RT = nullptr; // own rectangle when not set

    void Start() override;

    void OnScreenResized() override { Start(); }
    void Resize();
    // Multiplying before dividing keeps whole-unit results exact (63 high gives 73 wide).
    static float WidthForHeight(float height) { return height * widthPixel / heightPixel; }
};
