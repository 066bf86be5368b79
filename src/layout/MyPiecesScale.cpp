/*
 * Eases the hand row towards the scale that fits `totalRT`, doing nothing while that area is
 * unset.
 */
#include "layout/MyPiecesScale.h"
#include "engine/Node.h"
#include "layout/LayoutMath.h"

void MyPiecesScale::Start() {
    if (!RT) {
        RT = &rect();
    }
    SetScale();
}

void MyPiecesScale::SetScale() {
    if (RT && totalRT) {
        layout::ApplyHandScale(*RT, *totalRT, kRowHeight, rescaleSpeed, targetScale);
    }
}
