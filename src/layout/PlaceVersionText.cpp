/*
 * Looks up its rectangle and parent again on each start or resize, then uses one distance for both
 * axes: 0.02 of 1000 gives (20, 20).
 */
#include "layout/PlaceVersionText.h"
#include "engine/RectTransform.h"

void PlaceVersionText::Start() {
    RT_ = &rect();
    parentCanvasRT = RT_->parent();
    SetPosition();
}

void PlaceVersionText::SetPosition() {
    if (!RT_ || !parentCanvasRT) {
        return;
    }
    const engine::Vec2 parent = parentCanvasRT->Size();
    const float v = offset * (reference == UIReferences::VERTICAL ? parent.y : parent.x);
    RT_->anchoredPosition = {v, v};
}
