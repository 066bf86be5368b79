/*
 * Sets the layer's local depth: offset 100 and camera depth -10 give 110.
 */
#include "layout/CanvasHoldZPos.h"
#include "engine/RectTransform.h"

void CanvasHoldZPos::HoldZPos() {
    if (camRT && canvas) {
        canvas->SetLocalZ(baseOffset - camRT->WorldPosition().z);
    }
}
