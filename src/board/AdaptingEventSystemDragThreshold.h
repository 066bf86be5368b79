#pragma once
// Scales the pointer's drag threshold to the screen density.
#include "engine/Component.h"

namespace engine {
class World;
}

class AdaptingEventSystemDragThreshold : public engine::Component {
public:
    engine::World* eventSystem = nullptr; // the pointer-event dispatcher
    int referenceDPI = 100;
    float referencePixelDrag = 8;
    bool runOnAwake = true;

    void Awake() override;
    void UpdatePixelDrag(float screenDpi);
};
