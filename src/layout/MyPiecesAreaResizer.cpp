/*
 * Combines the parent's size with the lower anchor of `topRT`, so that anchor must be up to date
 * when this runs.
 */
#include "layout/MyPiecesAreaResizer.h"
#include "layout/LayoutMath.h"

void MyPiecesAreaResizer::Start() {
    if (!RT) {
        RT = &rect();
    }
    Resize();
}

void MyPiecesAreaResizer::Resize() {
    if (!RT || !parentRT || !topRT) {
        return;
    }
    const auto anchors = layout::HandAreaMargins(parentRT->Size(), widthMargin, topRT->anchorMin.y);
    if (anchors) {
        layout::Apply(*RT, *anchors);
    }
}
