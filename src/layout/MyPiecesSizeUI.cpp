/*
 * Anchors the strip from the bottom edge upwards; an occupation of 0.2 covers the lowest fifth.
 */
#include "layout/MyPiecesSizeUI.h"
#include "layout/LayoutMath.h"

void MyPiecesSizeUI::Start() {
    if (!RT) {
        RT = &rect();
    }
    Resize();
}

void MyPiecesSizeUI::Resize() {
    if (RT) {
        layout::Apply(*RT, layout::BottomStrip(occupation));
    }
}
