#include "board/DraggingThresholdLimit.h"
#include "board/DraggingPieceTransform.h"
#include "table/Game.h"

void DraggingThresholdLimit::Update() {
    if (!game || !game->isDragging || !draggingThresholdAuxRT) {
        return;
    }
    RT->SetWorldPosition({0, draggingThresholdAuxRT->WorldPosition().y, 0});
    const engine::RectTransform* copy = game->draggingPieceTransform->draggingPieceRT_;
    const float scale = copy && game->draggingPieceTransform->HasCopy() ? copy->scale.x : 1.0f;
    const float y = RT->LocalPosition().y - 100.0f * scale;
    RT->SetLocalPosition({0, y, 0});
}
