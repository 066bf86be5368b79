/*
 * Turns a press on a hand tile into a drag and reports its end. PointerDown asks onPress, then
 * StartDragging puts a copy in the drag container and hides the tile; Update changes PRESSED to
 * DRAGGING once the press has lasted clickTime, and PointerUp calls onRelease. Initialize must
 * supply the container before a press is accepted. The tile stays hidden until Show is called, as
 * DraggingPieceTransform does when the copy returns.
 */
#include "board/MyPiece.h"
#include "board/DraggingPiece.h"
#include "board/DraggingPieceTransform.h"
#include "board/Piece.h"
#include "engine/Node.h"

void MyPiece::Awake() {
    if (!RT_) {
        RT_ = &rect();
    }
    face.pointA = pointsA_CG ? &pointsA_CG->node() : face.pointA;
    face.pointB = pointsB_CG ? &pointsB_CG->node() : face.pointB;
}

void MyPiece::Start() {
    RT_ = &rect();
}

void MyPiece::Initialize(const TilePair& values, engine::RectTransform* draggingPieceContRef,
                         bool interactable) {
    values_ = values;
    draggingPieceContainer = draggingPieceContRef;
    SetInteractable(interactable);
    SetPoints();
}

void MyPiece::SetInteractable(bool interactable) {
    if (CG) {
        CG->SetLive(interactable);
    }
}

void MyPiece::SetEnabled(bool enable) {
    if (CG) {
        // Dims through the group's alpha, which Hide and Show leave alone.
        CG->alpha = enable ? 1.0f : 0.5f;
    }
    SetInteractable(enable);
}

namespace {
// The half pictures of picture mode sit beside the spot groups, so they hide with the body.
void SetPicturesAlpha(TileFace& face, float alpha) {
    for (engine::Image* picture : {face.imageTop, face.imageBottom}) {
        if (picture) {
            picture->color.a = alpha;
        }
    }
}
} // namespace

// Makes the pictures transparent but keeps this node active, because Update must still time the
// press after StartDragging has hidden the tile.
void MyPiece::Hide() {
    if (image) {
        image->color = engine::Color{1, 1, 1, 0};
    }
    SetPicturesAlpha(face, 0);
    pointsA_CG->alpha = 0;
    pointsB_CG->alpha = 0;
    if (noPieceObj) {
        noPieceObj->SetActive(true);
    }
    SetInteractable(false);
}

void MyPiece::Show() {
    if (image) {
        image->color = engine::Color::White();
    }
    SetPicturesAlpha(face, 1);
    pointsA_CG->alpha = 1;
    pointsB_CG->alpha = 1;
    if (noPieceObj) {
        noPieceObj->SetActive(false);
    }
    SetInteractable(true);
}

void MyPiece::Update() {
    // With clickTime at 0.1, a release after 0.06 seconds is still a tap; after 0.1 seconds the
    // next update makes it a drag.
    if (state_ == State::PRESSED &&
        time() - pointerDownStartTime >= static_cast<double>(clickTime)) {
        state_ = State::DRAGGING;
    }
}

void MyPiece::PointerDown() {
    // Only a live hand takes a press: while the opponent moves, a copy travels or a window
    // fades, the press is dropped so no tile is lifted twice or left hidden.
    if (state_ != State::NONE || !onPress || !onPress(*this)) {
        return;
    }
    state_ = State::PRESSED;
    pointerDownStartTime = static_cast<float>(time());
    StartDragging();
}

void MyPiece::PointerUp() {
    // Must be read before the state is reset below. A release whose press was refused finds NONE
    // and is not reported.
    const bool tap = state_ == State::PRESSED;
    if (state_ == State::NONE) {
        return;
    }
    state_ = State::NONE;
    if (onRelease) {
        onRelease(*this, tap);
    }
}

void MyPiece::StartDragging() {
    auto& controller = *draggingPieceContainer->node().GetComponent<DraggingPieceTransform>();
    // The container goes to the tile's place first, so the drag begins over the slot.
    draggingPieceContainer->SetWorldPosition(RT_->WorldPosition());
    engine::Node& copyNode =
        world().lifecycle().Instantiate(draggingTemplate, draggingPieceContainer->node());
    controller.BeginDrag(*this, copyNode);
    // The copy hangs under the container, not the hand, so it has to be given the hand's scale
    // itself.
    copyNode.rect().scale = node().parent()->rect().scale; // the hand's
    DraggingPiece& copy = *copyNode.GetComponent<DraggingPiece>();
    copy.controller = &controller;
    copy.values_ = values_;
    copy.SetPoints();
    copy.SetDragging(true, false);
    Hide();
}
