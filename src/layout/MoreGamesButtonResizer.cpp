/*
 * Copies both anchors on start and after each screen resize; without a reference the button stays
 * unchanged.
 */
#include "layout/MoreGamesButtonResizer.h"
#include "engine/RectTransform.h"

void MoreGamesButtonResizer::Start() {
    if (!RT) {
        RT = &rect();
    }
    Resize();
}

void MoreGamesButtonResizer::Resize() {
    if (RT && referenceRT) {
        RT->SetAnchors(referenceRT->anchorMin, referenceRT->anchorMax);
    }
}
