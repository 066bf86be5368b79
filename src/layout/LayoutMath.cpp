/*
 * Turns sizes and fractions into anchors, sizes and scales by plain arithmetic; ApplyHandScale
 * alone reads and changes a rectangle. Heights run upwards, 0 at the parent's bottom edge and 1 at
 * its top. Formulas that divide by the parent's height return nothing when that height is
 * unusable, so a caller can keep its old anchors.
 */
#include "layout/LayoutMath.h"
#include "engine/Node.h"

namespace layout {

namespace {

// A zero, negative or broken parent size gives no usable fraction; dividing by it would put
// infinities into the anchors and, from there, into every rectangle below.
bool UsableLength(float length) {
    return std::isfinite(length) && length > 0;
}

} // namespace

Anchors TopStrip(float occupation) {
    return {{0, 1 - occupation}, {1, 1}};
}

Anchors BottomStrip(float occupation) {
    return {{0, 0}, {1, occupation}};
}

Anchors MiddleBand(float topOccupation, float bottomOccupation) {
    return {{0, bottomOccupation}, {1, 1 - topOccupation}};
}

Anchors SideMargins(float widthMargin) {
    return {{widthMargin, 0}, {1 - widthMargin, 1}};
}

std::optional<Anchors> EqualMargins(engine::Vec2 parentSize, float widthMargin) {
    if (!UsableLength(parentSize.y)) {
        return std::nullopt;
    }
    // The margin is found in units first, then turned into a fraction of the height: a parent of
    // 400 by 800 with 0.1 gives 40 units, so 0.1 across and 0.05 up.
    const float m = parentSize.x * widthMargin / parentSize.y;
    return Anchors{{widthMargin, m}, {1 - widthMargin, 1 - m}};
}

std::optional<Anchors> HandAreaMargins(engine::Vec2 parentSize, float widthMargin, float topEdge) {
    if (!UsableLength(parentSize.y)) {
        return std::nullopt;
    }
    const float bottom = 0.5f * parentSize.x * widthMargin / parentSize.y;
    return Anchors{{widthMargin, bottom}, {1 - widthMargin, topEdge}};
}

std::optional<Anchors> ScoreStrip(float headerHeight, float parentHeight) {
    if (!UsableLength(parentHeight)) {
        return std::nullopt;
    }
    return Anchors{{0, 1 - 1.5f * headerHeight / parentHeight}, {1, 1}};
}

float HandRowWidth(int tiles) {
    // Three tiles have two gaps: 300 + 20 = 320. Without the empty case, no tiles would give -10
    // and a negative scale.
    return tiles > 0 ? tiles * 100.0f + (tiles - 1) * 10.0f : 760.0f;
}

float HandFitScale(engine::Vec2 area, int tiles, float rowHeight) {
    return std::min(area.x / HandRowWidth(tiles), area.y / rowHeight);
}

float EaseTowards(float current, float target, float speed) {
    return current + (target - current) * speed;
}

float NextHandScale(float current, float fit, int tiles, float speed) {
    return tiles > 0 ? EaseTowards(current, fit, speed) : fit;
}

engine::Vec2 AspectFit(engine::Vec2 parent, float aspectRatio) {
    // Full height would need more width than there is, so the width decides: 400 by 800 at ratio 1
    // gives 400 by 400.
    if (parent.y * aspectRatio > parent.x) {
        return {parent.x, parent.x / aspectRatio};
    }
    return {parent.y * aspectRatio, parent.y};
}

Columns BottomRowColumns(float middleOccupation, ColumnsShown shown) {
    if (shown.left && shown.middle && shown.right) {
        const float m = middleOccupation * 0.5f;
        return {{{0, 0}, {0.5f - m, 1}}, {{0.5f - m, 0}, {0.5f + m, 1}}, {{0.5f + m, 0}, {1, 1}}};
    }
    const float side = (1 - middleOccupation) * 0.5f;
    float widths[3] = {shown.left ? side : 0, shown.middle ? middleOccupation : 0,
                       shown.right ? side : 0};
    const bool present[3] = {shown.left, shown.middle, shown.right};
    // With the left one hidden and the middle at 0.25, the widths 0, 0.25 and 0.375 add up to
    // 0.625, so the middle ends at 0.4 and the right fills the rest.
    float total = widths[0] + widths[1] + widths[2];
    if (total <= 0) { // only columns of no width are there: they share the row
        for (int i = 0; i < 3; ++i) {
            widths[i] = present[i] ? 1 : 0;
        }
        total = widths[0] + widths[1] + widths[2];
    }
    Anchors columns[3];
    float x = 0;
    for (int i = 0; i < 3; ++i) {
        // The total is still 0 when nothing is shown; the columns then get no width instead of a
        // division by zero.
        const float w = total > 0 ? widths[i] / total : 0;
        columns[i] = {{x, 0}, {x + w, 1}};
        x += w;
    }
    return {columns[0], columns[1], columns[2]};
}

void ApplyHandScale(engine::RectTransform& row, const engine::RectTransform& area, float rowHeight,
                    float speed, float& targetScale) {
    const int tiles = row.node().childCount();
    const float fit = HandFitScale(area.Size(), tiles, rowHeight);
    if (tiles > 0) {
        targetScale = fit;
    }
    // The row's own scale carries the easing from frame to frame: from 1 towards 0.5 at speed 0.2
    // it goes to 0.9, then 0.82.
    row.SetUniformScale(NextHandScale(row.scale.x, fit, tiles, speed));
}

} // namespace layout
