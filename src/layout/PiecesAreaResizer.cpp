/*
 * Has the width-based margin converted to a fraction of the height, so the gaps match in units on
 * all sides.
 */
#include "layout/PiecesAreaResizer.h"
#include "layout/LayoutMath.h"

void PiecesAreaResizer::Start() {
    if (!RT) {
        RT = &rect();
    }
    Resize();
}

void PiecesAreaResizer::Resize() {
    if (!RT || !parentRT) {
        return;
    }
    if (const auto anchors = layout::EqualMargins(parentRT->Size(), widthMargin)) {
        layout::Apply(*RT, *anchors);
    }
}
