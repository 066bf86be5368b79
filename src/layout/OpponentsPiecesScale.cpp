/*
 * Takes one easing step per frame, and another on start or screen resize, so the row follows
 * changes in its tile count.
 */
#include "layout/OpponentsPiecesScale.h"
#include "engine/Node.h"
#include "layout/LayoutMath.h"

void OpponentsPiecesScale::Start() {
    if (!RT) {
        RT = &rect();
    }
    SetScale();
}

void OpponentsPiecesScale::SetScale() {
    if (RT && totalRT) {
        layout::ApplyHandScale(*RT, *totalRT, kRowHeight, rescaleSpeed, targetScale);
    }
}
