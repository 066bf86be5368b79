/*
 * Computes all three columns together so their edges meet, then applies each to its element,
 * skipping those not set.
 */
#include "layout/MenuBottomElementsSize.h"
#include "layout/LayoutMath.h"

void MenuBottomElementsSize::Resize() {
    const layout::Columns columns = layout::BottomRowColumns(middleOccupation);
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
