/*
 * Eases a tile's copy towards a target position and scale that SetDragging or SetRaised has set.
 * Update does the moving, and stands aside once the tile is being placed on the board.
 */
#include "board/DraggingPiece.h"
#include "board/DraggingPieceTransform.h"
#include "engine/Node.h"
#include <algorithm>

void DraggingPiece::Awake() {
    if (!RT) {
        RT = &rect();
    }
}

void DraggingPiece::SetDragging(bool opt, bool isPlacing) {
    const float maxScale = look != nullptr ? look->PieceMaxScale() : 1.0f; // none: no growth
    targetLocalPos = opt ? engine::Vec3{0, 150 * maxScale, 0} : engine::Vec3{0, 0, 0};
    // Letting go reads the hand's scale, so controller must be set before a call with opt false.
    targetLocalScale = opt ? maxScale : controller->HandScale();
    placingInBoard = isPlacing;
}

void DraggingPiece::SetRaised(engine::Vec3 localPos, float scale) {
    targetLocalPos = localPos;
    targetLocalScale = scale;
    placingInBoard = false;
}

void DraggingPiece::Update() {
    // Once placing, the glide onto the board moves it.
    if (!controller || placingInBoard) {
        return;
    }
    const engine::Vec3 p = RT->LocalPosition();
    RT->SetLocalPosition(p + (targetLocalPos - p) * 0.2f);
    // The cap comes after the easing step, so the tile is never left above the limit.
    if (controller->topLimit) {
        engine::Vec3 w = RT->WorldPosition();
        const float cap = controller->topLimit->WorldPosition().y;
        if (w.y > cap) {
            w.y = cap;
            RT->SetWorldPosition(w);
        }
    }
    const float s = RT->scale.x;
    // Covers a fifth of the remaining gap each time: from 1 towards 1.5 it goes 1.1, then 1.18.
    RT->SetUniformScale(s + 0.2f * (targetLocalScale - s));
}
