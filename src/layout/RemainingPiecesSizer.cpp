/*
 * Drives the grid scale and the window size from one width: an area 760 wide gives scale 0.9 and a
 * window about 410 + 200 = 610 high.
 */
#include "layout/RemainingPiecesSizer.h"
#include "engine/RectTransform.h"
#include "engine/Ui.h"

void RemainingPiecesSizer::Start() {
    if (!RT) {
        RT = &rect();
    }
    SetSizeAndCenterPos();
}

void RemainingPiecesSizer::SetSizeAndCenterPos() {
    if (!RT || !piecesAreaRT) {
        return;
    }
    const float w = piecesAreaRT->Width();
    if (GLG) {
        GLG->rect().SetUniformScale(w * piecesOccupation / kGridWidth);
    }
    RT->sizeDelta = {w, w * kHeightPerWidth + kExtraHeight};
    RT->SetWorldPosition(piecesAreaRT->WorldPosition());
}
