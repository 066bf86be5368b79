/*
 * Turns the heights of the header bar and the parent into anchors, so both need their current size
 * when this runs.
 */
#include "layout/MyScoreCanvasResizer.h"
#include "layout/LayoutMath.h"

void MyScoreCanvasResizer::Start() {
    if (!RT) {
        RT = &rect();
    }
    Resize();
}

void MyScoreCanvasResizer::Resize() {
    if (!RT || !headerBotRT || !parentRT) {
        return;
    }
    if (const auto anchors = layout::ScoreStrip(headerBotRT->Height(), parentRT->Height())) {
        layout::Apply(*RT, *anchors);
    }
}
