/*
 * Derives the width from the current height on start and after each screen resize.
 */
#include "layout/HomeButtonResize.h"
#include "engine/RectTransform.h"

void HomeButtonResize::Start() {
    if (!RT) {
        RT = &rect();
    }
    Resize();
}

void HomeButtonResize::Resize() {
    if (RT) {
        RT->sizeDelta = {WidthForHeight(RT->Height()), RT->sizeDelta.y};
    }
}
