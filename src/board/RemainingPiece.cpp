#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "round/Game.h"

RemainingPiece& RemainingPiece::Initialize(const TilePair& values, Game* game) {
    values_ = values;
    game_ = game;
    return *this;
}

void RemainingPiece::MarkUsed() {
    if (CG) {
        CG->SetLive(false);
    }
    alreadyUsed = true;
    if (noPieceObj) {
        noPieceObj->SetActive(true);
    }
    if (pieceImage) {
        pieceImage->color = engine::Color{1, 1, 1, 0};
    }
}

void RemainingPiece::SelectPiece() {
    if (alreadyUsed || !game_) {
        return;
    }
    MarkUsed();
    game_->PlayerTakeNewPiece(values_);
}
