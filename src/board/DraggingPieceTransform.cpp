/*
 * Moves the drag container through a small state machine. BeginDrag, SetLifted and Grab lead to
 * DRAGGING, where Update pulls the container towards targetPosition; SetReturning leads to
 * RETURNING, where Update brings it to the slot and destroys the copy; SetPlacing hands the motion
 * to a routine. targetPosition is in local units while dragging but in world units while
 * returning, so a caller must set it to suit the state.
 */
#include "board/DraggingPieceTransform.h"
#include "board/DraggingPiece.h"
#include "board/GlideMath.h"
#include "board/MyPiece.h"
#include "engine/Node.h"
#include "engine/World.h"

void DraggingPieceTransform::Awake() {
    if (!RT) {
        RT = &rect();
    }
}

float DraggingPieceTransform::HandScale() const {
    return myPiecesScale ? myPiecesScale->scale.x : 1.0f;
}

void DraggingPieceTransform::BeginDrag(MyPiece& piece, engine::Node& copy) {
    RT->rotation = 0;
    draggingPieceRT_ = &copy.rect();
    copy_ = copy.handle();
    myPiece_ = piece.handle<MyPiece>();
    state_ = DraggingPieceState::DRAGGING;
}

void DraggingPieceTransform::Update() {
    if (state_ == DraggingPieceState::DRAGGING) {
        const engine::Vec3 p = RT->LocalPosition();
        // Covers a fixed share of the remaining distance each update: at 0.7, a gap of 100 shrinks
        // to 30, then 9.
        RT->SetLocalPosition(p + (targetPosition - p) * repositionSpeed);
    } else if (state_ == DraggingPieceState::RETURNING) {
        UpdateReturning();
    }
}

void DraggingPieceTransform::UpdateReturning() {
    if (!copy_) { // a new round cleared the container meanwhile
        state_ = DraggingPieceState::NONE;
        return;
    }
    const engine::Vec3 w = RT->WorldPosition();
    const engine::Vec3 d = targetPosition - w;
    // At or below the threshold: a copy released exactly on its slot (threshold 0) ends too.
    if (engine::SqrLength(d) <= returnedThreshold) {
        if (MyPiece* piece = myPiece_.get()) {
            piece->Show();
        }
        // The state is already NONE when onReturned runs, but the copy is destroyed only
        // afterwards, so HasCopy can still be true inside the callback.
        state_ = DraggingPieceState::NONE;
        if (onReturned) {
            onReturned();
        }
        DestroyCopy();
        return;
    }
    RT->SetWorldPosition({w.x + repositionSpeed * d.x, w.y + repositionSpeed * d.y, 0});
    RT->SetLocalZ(0);
}

void DraggingPieceTransform::SetReturning(engine::Vec3 targetPos) {
    targetPosition = targetPos;
    // Compared with squared distances, so 0.2 means within about 0.45 of the starting distance.
    // From 100 units away the threshold is 2000; one step at 0.7 leaves 30, squared 900, and the
    // next update ends the return.
    returnedThreshold = 0.2f * engine::SqrLength(RT->WorldPosition() - targetPos);
    if (DraggingPiece* copy = Copy()) {
        copy->SetDragging(false, false);
    }
    state_ = DraggingPieceState::RETURNING;
}

DraggingPiece* DraggingPieceTransform::Copy() const {
    return copy_ ? copy_->GetComponent<DraggingPiece>() : nullptr;
}

void DraggingPieceTransform::SetLifted(engine::Vec3 slot) {
    RT->SetWorldPosition(slot);
    RT->SetLocalZ(0);
    // Reads the slot back in local units, so the pull in Update finds no distance to cover and the
    // container stays put.
    targetPosition = RT->LocalPosition();
    state_ = DraggingPieceState::DRAGGING;
    if (DraggingPiece* copy = Copy()) {
        const float hand = HandScale();
        // With a hand scale of 0.5 and the default settings, the rise is 0.6 * 200 * 0.5 = 60 and
        // the scale 1.2 * 0.5 = 0.6.
        copy->SetRaised({0, liftRise * 200 * hand, 0}, liftGrow * hand);
    }
}

void DraggingPieceTransform::Grab() {
    state_ = DraggingPieceState::DRAGGING;
    if (DraggingPiece* copy = Copy()) {
        copy->SetDragging(true, false);
    }
}

void DraggingPieceTransform::SetPlacing(engine::RectTransform& targetRT) {
    targetPlacedPieceRT = &targetRT;
    if (DraggingPiece* copy = Copy()) {
        copy->SetDragging(false, true);
    }
    // Update does nothing in this state, which leaves the container to the glide alone.
    state_ = DraggingPieceState::PLACING_IN_BOARD;
    StartRoutine(CR_PlacePiece());
}

void DraggingPieceTransform::DestroyCopy() {
    if (engine::Node* copy = copy_.get()) {
        copy->Destroy();
    }
    copy_ = {};
}

engine::Routine DraggingPieceTransform::CR_PlacePiece() {
    bool landed = false;
    const Glide glide{.container = RT,
                      .copy = copy_,
                      .target = targetPlacedPieceRT->node().handle(),
                      .board = boardRT,
                      .curve = placeAnimCurve,
                      .seconds = timeToPlace,
                      .placeSound = placeSound};
    co_await CR_GlideAndLand(glide, landed);
    state_ = DraggingPieceState::NONE;
    DestroyCopy();
    if (!landed) {
        co_return; // the round was cleared under the glide
    }
    co_await engine::EndOfFrame{};
    if (onLanded) {
        onLanded();
    }
}
