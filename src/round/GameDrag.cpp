// The drag target of a dragged hand tile, the over-board test and the marks, every frame.
#include "board/DraggingPiece.h"
#include "board/DraggingPieceTransform.h"
#include "engine/Node.h"
#include "round/Game.h"
#include <algorithm>

// Maps the pointer into coordinates centred on RT, clamps it into a drag target and marks edges
// for the dragged copy; without a copy nothing changes.
void Game::TrackDrag() {
    DraggingPieceTransform& controller = *draggingPieceTransform;
    if (!controller.HasCopy()) {
        return;
    }
    const engine::Vec2 vp = world().PointerAt(world().pointer().pixel).viewport;
    const engine::Vec2 size = RT->Size();
    const float W = size.x, H = size.y;
    const float s = controller.draggingPieceRT_->scale.x;
    const float rawX = vp.x * W - 0.5f * W;
    const float rawY = vp.y * H - 0.5f * H;
    // With W = 1000 and s = 1 the range is -450 to 450, so a pointer at the right edge, rawX 500,
    // gives 450.
    const float x = std::max(50 * s - 0.5f * W, std::min(rawX, 0.5f * W - 50 * s));
    const float y = std::max(-0.5f * H - 50 * s, std::min(rawY, 0.5f * H));
    controller.targetPosition = {x, y, 0};
    // Tests the unclamped rawY, so the limits on the target do not affect it.
    overBoard = rawY > draggingThreshold->LocalPosition().y;
    const DraggingPiece* copy = controller.draggingPieceRT_->node().GetComponent<DraggingPiece>();
    MarkPossibleEdges(copy->values_, overBoard);
}
