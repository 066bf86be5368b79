/*
 * Fits its rectangle between two strips; Resize leaves it untouched unless the rectangle and both
 * strips are set.
 */
#include "layout/VerticalAutoSizer.h"
#include "layout/LayoutMath.h"
#include "layout/MyPiecesSizeUI.h"
#include "layout/VerticalSizeUI.h"

void VerticalAutoSizer::Start() {
    if (!RT) {
        RT = &rect();
    }
    Resize();
}

void VerticalAutoSizer::Resize() {
    if (RT && top && bot) {
        layout::Apply(*RT, layout::MiddleBand(top->occupation, bot->occupation));
    }
}
