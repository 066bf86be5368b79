#pragma once
// Shows its rectangle's current size to someone inspecting the scene; nothing reads it.
#include "engine/Component.h"

class ShowRectInEditor : public engine::Component {
public:
    float rectWidth = 0;
    float rectHeight = 0;

    void Update() override;
};
