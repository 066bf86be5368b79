#pragma once
// Keeps the screen layer at world depth `baseOffset` wherever the camera moves in depth: the
// layer, a child of the camera, stands `baseOffset` minus the camera's depth in front of it.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class CanvasHoldZPos : public engine::Component {
public:
    engine::RectTransform* camRT = nullptr;
    engine::RectTransform* canvas = nullptr; // the screen layer
    float baseOffset = 100;

    void Start() override { HoldZPos(); }

    void OnScreenResized() override { Start(); }
    void Update() override { HoldZPos(); }
    void HoldZPos();
};
