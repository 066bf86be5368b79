#pragma once
// The layout formulas of the screen components as pure functions, so each rule can be checked
// with plain numbers. Anchors are fractions of the parent rectangle.
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include <optional>

namespace layout {

struct Anchors {
    engine::Vec2 min, max;
};

inline void Apply(engine::RectTransform& rt, const Anchors& a) {
    rt.SetAnchors(a.min, a.max);
}

// A strip along the top or the bottom of the parent, `occupation` of its height.
Anchors TopStrip(float occupation);
Anchors BottomStrip(float occupation);
// The band left between a top strip and a bottom strip.
Anchors MiddleBand(float topOccupation, float bottomOccupation);
// Full height, `widthMargin` of the width off each side.
Anchors SideMargins(float widthMargin);
// Equal margins of width x `widthMargin` units on all four sides. Empty when the parent has no
// height, since the vertical margin is a fraction of it.
std::optional<Anchors> EqualMargins(engine::Vec2 parentSize, float widthMargin);
// Side margins of width x `widthMargin`, half that at the bottom, the top edge at `topEdge`.
std::optional<Anchors> HandAreaMargins(engine::Vec2 parentSize, float widthMargin, float topEdge);
// A strip hanging from the top, 1.5 times `headerHeight` tall.
std::optional<Anchors> ScoreStrip(float headerHeight, float parentHeight);

// The width of a row of n tiles 100 units wide with 10 between them (seven tiles when empty).
float HandRowWidth(int tiles);
// The largest scale at which the row fits `area`, the row being `rowHeight` units high.
float HandFitScale(engine::Vec2 area, int tiles, float rowHeight);
// One frame of easing: closes `speed` of the gap between `current` and `target`.
float EaseTowards(float current, float target, float speed);
// A hand row's next scale: eased towards `fit` while it holds tiles, `fit` at once when empty.
float NextHandScale(float current, float fit, int tiles, float speed);
// One frame of a hand scaler: the row eases towards the scale that fits its tiles in `area`
// (at once when it is empty); `targetScale` keeps the last target of a non-empty row.
void ApplyHandScale(engine::RectTransform& row, const engine::RectTransform& area, float rowHeight,
                    float speed, float& targetScale);

// The largest rectangle of `aspectRatio` (width / height) that fits in `parent`.
engine::Vec2 AspectFit(engine::Vec2 parent, float aspectRatio);
// The menu's bottom row: left, middle and right columns. A column that is not there gives its
// width to the others, which keep their proportions and their order.
struct Columns {
    Anchors left, middle, right;
};
struct ColumnsShown {
    bool left = true, middle = true, right = true;
};
Columns BottomRowColumns(float middleOccupation, ColumnsShown shown = {});

} // namespace layout
