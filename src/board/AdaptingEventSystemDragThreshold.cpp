/*
 * Sets the world's drag threshold in proportion to screen density, on waking or on request.
 */
#include "board/AdaptingEventSystemDragThreshold.h"
#include "engine/World.h"
#include <cmath>

void AdaptingEventSystemDragThreshold::Awake() {
    if (runOnAwake) {
        UpdatePixelDrag(world().platform().facts.dpi);
    }
}

void AdaptingEventSystemDragThreshold::UpdatePixelDrag(float screenDpi) {
    if (!eventSystem) {
        world().Log("Trying to set pixel drag for adapting to screen dpi, but there is no event "
                    "system assigned to the script");
        return;
    }
    // With the default 8 pixels at 100 dpi, a 320 dpi screen gives 25.6, rounded to 26.
    eventSystem->input().dragThresholdPixels =
        std::round(referencePixelDrag * screenDpi / static_cast<float>(referenceDPI));
}
