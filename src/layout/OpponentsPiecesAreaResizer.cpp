/*
 * Moves both side anchors inwards; a margin of 0.1 leaves the middle 80 % of the width.
 */
#include "layout/OpponentsPiecesAreaResizer.h"
#include "layout/LayoutMath.h"

void OpponentsPiecesAreaResizer::Start() {
    if (!RT) {
        RT = &rect();
    }
    Resize();
}

void OpponentsPiecesAreaResizer::Resize() {
    if (RT) {
        layout::Apply(*RT, layout::SideMargins(widthMargin));
    }
}
