#pragma once
// Holds the over-board line at the height of its auxiliary rectangle.
#include "engine/Component.h"
#include "engine/RectTransform.h"

class DraggingThreshold : public engine::Component {
public:
    engine::RectTransform* draggingThresholdAuxRT = nullptr;
    engine::RectTransform* RT = nullptr;
    void Awake() override { RT = RT ? RT : &rect(); }
    void Update() override {
        if (draggingThresholdAuxRT) {
            RT->SetWorldPosition({0, draggingThresholdAuxRT->WorldPosition().y, 0});
        }
    }
};
