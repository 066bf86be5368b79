#pragma once
// While a tile is dragged, holds the cap of the dragged copy at its auxiliary rectangle's height,
// lowered by half the copy's height so the whole copy stays below it.
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include <functional>

class DraggingPieceTransform;

class DraggingThresholdLimit : public engine::Component {
public:
    engine::RectTransform* draggingThresholdAuxRT = nullptr;
    engine::RectTransform* RT = nullptr;
    // Setting: the drag's copy while the player drags a tile; none between drags.
    std::function<const DraggingPieceTransform*()> dragged;
    void Awake() override { RT = RT ? RT : &rect(); }
    void Update() override;
};
