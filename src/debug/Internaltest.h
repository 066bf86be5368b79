#pragma once
// Slides the internal-test notice slowly from the bottom of its parent to the top and back,
// one sweep every `phaseTime` seconds, for as long as the notice is shown.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class Internaltest : public engine::Component {
public:
    float minPos = 0;
    float maxPos = 0;
    bool isMovingUp = true;
    float phaseTime = 5; // setting: seconds per sweep
    // Kept at the clock's precision so a sweep ends on the frame it is due, however long the run.
    double startTime = 0;
    engine::RectTransform* textRT = nullptr;

    void Start() override;
    void Update() override;

private:
    double SweepFraction() const;
};
