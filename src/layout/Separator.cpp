/*
 * Fits a bar to another rectangle's width and lower edge; SetSize does nothing until both
 * rectangles are set.
 */
#include "layout/Separator.h"
#include "engine/RectTransform.h"

void Separator::Start() {
    if (!RT) {
        RT = &rect();
    }
    SetSize();
}

void Separator::SetSize() {
    if (!RT || !opponentsPiecesArea) {
        return;
    }
    const engine::LocalRect area = opponentsPiecesArea->Rect();
    RT->sizeDelta = {area.width, height};
    RT->anchoredPosition = {0, area.yMin};
}
