/*
 * Starts again from the auxiliary rectangle's height each update, so the lowering does not add up
 * over frames.
 */
#include "board/DraggingThresholdLimit.h"
#include "board/DraggingPieceTransform.h"

void DraggingThresholdLimit::Update() {
    const DraggingPieceTransform* drag = dragged ? dragged() : nullptr;
    if (drag == nullptr || !draggingThresholdAuxRT) {
        return;
    }
    RT->SetWorldPosition({0, draggingThresholdAuxRT->WorldPosition().y, 0});
    const engine::RectTransform* copy = drag->draggingPieceRT_;
    // draggingPieceRT_ is not cleared with the copy, so HasCopy must confirm it before the scale
    // is read.
    const float scale = copy && drag->HasCopy() ? copy->scale.x : 1.0f;
    const float y = RT->LocalPosition().y - 100.0f * scale;
    RT->SetLocalPosition({0, y, 0});
}
