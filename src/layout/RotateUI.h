#pragma once
// Spins a decoration about its depth axis; positive speeds turn it counter-clockwise.
#include "engine/Component.h"

class RotateUI : public engine::Component {
public:
    float rotationSpeed = 200; // degrees per second of game clock
    // When above 0, the picture is shown turned in steps of this many degrees (at the same
    // speed): a slow turn then changes the screen a few times a second instead of every frame.
    float stepDegrees = 0;

    void Update() override;

private:
    float angle_ = 0; // where the turn is, between the steps shown
    bool started_ = false;
};
