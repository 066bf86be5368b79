/*
 * Refits the rectangle to its parent on start and after each screen resize: ratio 1.5 in a 600 by
 * 600 parent gives 600 by 400.
 */
#include "layout/RectAspectRatioHolder.h"
#include "engine/RectTransform.h"
#include "layout/LayoutMath.h"
#include <cmath>

void RectAspectRatioHolder::Start() {
    RT_ = &rect();
    parentRT_ = RT_->parent();
    SetRect();
}

void RectAspectRatioHolder::SetRect() {
    if (!RT_ || !parentRT_ || !(aspectRatio > 0) || !std::isfinite(aspectRatio)) {
        return;
    }
    RT_->sizeDelta = layout::AspectFit(parentRT_->Size(), aspectRatio);
}
