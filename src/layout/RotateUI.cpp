#include "layout/RotateUI.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include <cmath>

void RotateUI::Update() {
    if (!started_) {
        angle_ = rect().rotation;
        started_ = true;
    }
    // Kept within one turn, so a long run does not lose float precision in the angle.
    angle_ = std::fmod(angle_ + rotationSpeed * world().deltaTime(), 360.0f);
    rect().rotation = stepDegrees > 0 ? std::floor(angle_ / stepDegrees) * stepDegrees : angle_;
}
