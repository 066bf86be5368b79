/*
 * Lays a rectangle out as a top or bottom strip; Start supplies a missing RT first, since Resize
 * skips without one.
 */
#include "layout/VerticalSizeUI.h"
#include "layout/LayoutMath.h"

void VerticalSizeUI::Start() {
    if (!RT) {
        RT = &rect();
    }
    Resize();
}

void VerticalSizeUI::Resize() {
    if (!RT) {
        return;
    }
    layout::Apply(*RT, canvasPosition == CanvasPostition::TOP ? layout::TopStrip(occupation)
                                                              : layout::BottomStrip(occupation));
}
