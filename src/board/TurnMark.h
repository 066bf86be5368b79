#pragma once
// Keeps a turn marker half its reference rectangle's width left of its parent's origin.
#include "engine/Component.h"
#include "engine/RectTransform.h"

class TurnMark : public engine::Component {
public:
    engine::RectTransform* RT = nullptr;
    engine::RectTransform* referenceRT = nullptr;
    void Awake() override { RT = RT ? RT : &rect(); }
    void Update() override { Place(); }
    void Place() {
        if (referenceRT) {
            RT->SetLocalPosition({-0.5f * referenceRT->Width(), 0, 0});
        }
    }
};
