/*
 * Flies the opponent's tile onto the board with the shared glide, destroys the flying copy whether
 * or not it landed, and raises onLanded after a further wait only if it did.
 */
#include "board/OpponentsMovingPieceTransform.h"
#include "board/GlideMath.h"
#include "engine/Node.h"
#include "engine/World.h"

void OpponentsMovingPieceTransform::Awake() {
    if (!RT) {
        RT = &rect();
    }
}

engine::Routine OpponentsMovingPieceTransform::CR_PlacePiece() {
    // Taken before the first wait: the handle can tell afterwards whether the node still exists,
    // which the raw pointer cannot.
    const engine::Handle<engine::Node> flying = movingPieceRT_->node().handle();
    landing_ = flying;
    bool landed = false;
    const Glide glide{.container = RT,
                      .copy = flying,
                      .target = targetPlacedPieceRT->node().handle(),
                      .board = boardRT,
                      .curve = placeAnimCurve,
                      .seconds = timeToPlace,
                      .placeSound = placeSound};
    co_await CR_GlideAndLand(glide, landed);
    if (flying) {
        flying->Destroy();
    }
    landing_ = {};
    if (!landed) {
        co_return; // a new round cleared the board under the landing
    }
    co_await engine::EndOfFrame{};
    if (onLanded) {
        onLanded();
    }
}
