#pragma once
// Keeps a pip's highlight at one angle on screen however its tile is turned.
#include "engine/Component.h"
#include "engine/RectTransform.h"

class PointShine : public engine::Component {
public:
    engine::RectTransform* shineRT = nullptr;
    void Awake() override { shineRT = shineRT ? shineRT : &rect(); }
    void Start() override { RotateShine(); }
    void Update() override { RotateShine(); }
    void RotateShine() { shineRT->SetWorldRotation(45.0f); }
};
