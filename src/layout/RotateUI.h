#pragma once
// Spins a decoration about its depth axis; positive speeds turn it counter-clockwise.
#include "engine/Component.h"

class RotateUI : public engine::Component {
public:
    float rotationSpeed = 200; // degrees per second of game clock

    void Update() override;
};
