/*
 * Takes its top anchor from the safe-area panel and zeroes both offsets, so the anchors alone
 * place the edges.
 */
#include "layout/GameAreaResizer.h"
#include "engine/RectTransform.h"

void GameAreaResizer::Start() {
    RT = &rect();
    Resize();
}

void GameAreaResizer::Resize() {
    if (!RT || !safeAreaRT) {
        return;
    }
    RT->SetAnchors({anchorMinX, 0}, {anchorMaxX, safeAreaRT->anchorMax.y});
    RT->SetOffsetMin({0, 0});
    RT->SetOffsetMax({0, 0});
}
