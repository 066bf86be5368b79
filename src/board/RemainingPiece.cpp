/*
 * Lets a stock tile be taken once: Initialize stores its values and callback, and SelectPiece
 * marks it used, then reports the draw.
 */
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include <utility>

RemainingPiece& RemainingPiece::Initialize(const TilePair& values,
                                           std::function<void(const TilePair&)> take) {
    values_ = values;
    onTake = std::move(take);
    SetTheme(); // the stock window may not have been shown yet to wake it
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
    if (alreadyUsed || !onTake) {
        return;
    }
    // Marked before the callback, so a SelectPiece made from within onTake stops at the
    // alreadyUsed check.
    MarkUsed();
    onTake(values_);
}
