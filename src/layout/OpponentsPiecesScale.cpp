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
    if (!RT || !totalRT) {
        return;
    }
    const int tiles = RT->node().childCount();
    const float fit = layout::HandFitScale(totalRT->Size(), tiles, kRowHeight);
    if (tiles > 0) {
        targetScale = fit;
    }
    RT->SetUniformScale(layout::NextHandScale(RT->scale.x, fit, tiles, rescaleSpeed));
}
