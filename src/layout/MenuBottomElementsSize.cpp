#include "layout/MenuBottomElementsSize.h"
#include "engine/Node.h"
#include "layout/LayoutMath.h"

namespace {
bool Shown(const engine::RectTransform* element) {
    return element != nullptr && element->node().activeSelf();
}
} // namespace

// Only what the row holds is laid out: a missing button leaves no gap.
void MenuBottomElementsSize::Resize() {
    const layout::Columns columns = layout::BottomRowColumns(
        middleOccupation, {Shown(leftElement), Shown(middleElement), Shown(rightElement)});
    if (leftElement) {
        layout::Apply(*leftElement, columns.left);
    }
    if (middleElement) {
        layout::Apply(*middleElement, columns.middle);
    }
    if (rightElement) {
        layout::Apply(*rightElement, columns.right);
    }
}
