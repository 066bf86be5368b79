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
