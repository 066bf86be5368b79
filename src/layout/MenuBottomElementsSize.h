#pragma once
// Splits the menu's bottom row into three full-height columns, the middle one
// `middleOccupation` of the width; the elements that are there share the row between them.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class MenuBottomElementsSize : public engine::Component {
public:
    engine::RectTransform* leftElement = nullptr;
    engine::RectTransform* middleElement = nullptr;
    engine::RectTransform* rightElement = nullptr;
    float middleOccupation = 0.25f;

    void Start() override { Resize(); }

    void OnScreenResized() override { Start(); }
    void Resize();
};
