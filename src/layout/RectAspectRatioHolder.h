#pragma once
// Sizes its rectangle to the largest one of a set aspect ratio that fits inside the parent.
// It sets the size delta, which is the size when the rectangle's anchors meet at one point.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class RectAspectRatioHolder : public engine::Component {
public:
    float aspectRatio = 1;                      // setting: width / height
    engine::RectTransform* parentRT_ = nullptr; // taken on start
    engine::RectTransform* RT_ = nullptr;       // taken on start

    void Start() override;

    void OnScreenResized() override { Start(); }
    // A ratio that is not a positive number leaves the size alone.
    void SetRect();
};
