#include "board/MyPiece.h"
#include "board/DraggingPiece.h"
#include "board/DraggingPieceTransform.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "round/Game.h"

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

void MyPiece::Initialize(const TilePair& values, Game* gameRef,
                         engine::RectTransform* draggingPieceContRef, bool interactable) {
    values_ = values;
    draggingPieceContainer = draggingPieceContRef;
    game_ = gameRef;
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
    if (state_ == State::PRESSED &&
        time() - pointerDownStartTime >= static_cast<double>(clickTime)) {
        state_ = State::DRAGGING;
    }
}

void MyPiece::PointerDown() {
    // Only a live hand takes a press: while the opponent moves, a copy travels or a window
    // fades, the press is dropped so no tile is lifted twice or left hidden.
    if (!game_ || !game_->isInteractable() || state_ != State::NONE) {
        return;
    }
    game_->SetInteractable(false);
    state_ = State::PRESSED;
    pointerDownStartTime = static_cast<float>(time());
    StartDragging();
}

void MyPiece::PointerUp() {
    if (state_ == State::DRAGGING) {
        state_ = State::NONE;
        PieceReleased();
    } else if (state_ == State::PRESSED) {
        state_ = State::NONE;
        ClickOnPiece();
    }
}

void MyPiece::StartDragging() {
    DraggingPieceTransform& controller = *game_->draggingPieceTransform;
    draggingPieceContainer->SetWorldPosition(RT_->WorldPosition());
    engine::Node& copyNode = world().Instantiate(draggingTemplate, draggingPieceContainer->node());
    controller.BeginDrag(*this, copyNode);
    copyNode.rect().scale = game_->myPiecesContainer->rect().scale;
    DraggingPiece& copy = *copyNode.GetComponent<DraggingPiece>();
    copy.game = game_;
    copy.controller = &controller;
    copy.values_ = values_;
    copy.SetPoints();
    copy.SetDragging(true, false);
    game_->isDragging = true;
    Hide();
}

void MyPiece::ClickOnPiece() {
    game_->UnmarkPossibleEdges();
    const PieceStructure& board = game_->pieceStructure;
    const Branch where = board.WherePlace(values_);
    const bool onlyFirstTile = board.branches[0].empty() && board.branches[1].empty();
    if (where == Branch::FIRST || where == Branch::LEFT || where == Branch::RIGHT ||
        (where == Branch::BOTH && onlyFirstTile)) {
        PlayOn(where == Branch::BOTH
                   ? (world().random().Range(0, 2) == 1 ? Branch::RIGHT : Branch::LEFT)
                   : where);
        return;
    }
    PieceReleased();
}

void MyPiece::PieceReleased() {
    if (!game_->overBoard) {
        StartReturning();
        return;
    }
    game_->UnmarkPossibleEdges();
    Branch where = game_->pieceStructure.WherePlace(values_);
    if (where == Branch::NONE) { // cannot happen with the hand status; never play a misfit
        StartReturning();
        return;
    }
    if (where == Branch::BOTH) {
        where = game_->NearerEnd(draggingPieceContainer->WorldPosition());
    }
    PlayOn(where);
}

void MyPiece::PlayOn(Branch where) {
    Piece& tile = game_->CreateBoardTile(values_);
    game_->AddPiece(tile, where);
    game_->ReportPlay(Player::PLAYER, node().SiblingIndex(), tile, where);
    game_->draggingPieceTransform->SetPlacing(tile.rect());
    game_->isDragging = false;
    game_->HideMarks();
    game_->SetPiecesStatus(false);
    node().Destroy();
}

void MyPiece::StartReturning() {
    game_->UnmarkPossibleEdges();
    game_->isDragging = false;
    game_->HideMarks();
    game_->draggingPieceTransform->SetReturning(RT_->WorldPosition());
    state_ = State::NONE;
}
