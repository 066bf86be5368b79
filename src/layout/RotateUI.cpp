#include "layout/RotateUI.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include <cmath>

void RotateUI::Update() {
    // Kept within one turn, so a long run does not lose float precision in the angle.
    const float turned = rect().rotation + rotationSpeed * world().deltaTime();
    rect().rotation = std::fmod(turned, 360.0f);
}
