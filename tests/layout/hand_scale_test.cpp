// The two hand rows' scales: they settle where all tiles fit in one row, ease by a share of the
// gap per frame, and jump at once when the hand is empty.
#include "LayoutFixture.h"
#include "layout/MyPiecesScale.h"
#include "layout/OpponentsPiecesScale.h"
#include <cmath>

using namespace engine;
using namespace layout_test;

namespace {

// What each row is expected to do, written out rather than read from the components.
template <class T> struct Expected;
template <> struct Expected<MyPiecesScale> {
    static constexpr float speed = 0.7f;
    static constexpr float rowHeight = 200;
};
template <> struct Expected<OpponentsPiecesScale> {
    static constexpr float speed = 0.2f;
    static constexpr float rowHeight = 50;
};

template <class Scaler> struct HandScale : LayoutFixture {
    Node& area = Sized(root, "area", {380, 100});
    Node* row = nullptr;

    // A new row of `tiles` tiles at scale 1 with its scaler.
    Scaler& Attach(int tiles) {
        row = &root.AddChild("row");
        for (int i = 0; i < tiles; ++i) {
            row->AddChild("tile");
        }
        auto& s = row->AddComponent<Scaler>();
        s.totalRT = &area.rect();
        return s;
    }
    float Scale() const { return row->rect().scale.x; }
};

using Scalers = ::testing::Types<MyPiecesScale, OpponentsPiecesScale>;
TYPED_TEST_SUITE(HandScale, Scalers);

} // namespace

TYPED_TEST(HandScale, SevenTilesIn380UnitsSettleAtHalfScale) {
    this->area.rect().sizeDelta = {380, Expected<TypeParam>::rowHeight * 0.5f};
    auto& s = this->Attach(7);
    this->tw.Frames(60);
    EXPECT_NEAR(this->Scale(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(s.targetScale, 0.5f);
    const Vec3 scale = this->row->rect().scale;
    EXPECT_FLOAT_EQ(scale.y, scale.x);
    EXPECT_FLOAT_EQ(scale.z, scale.x);
}

TYPED_TEST(HandScale, EmptyHandTakesTheFittingScaleAtOnce) {
    const float h = Expected<TypeParam>::rowHeight;
    struct Case {
        Vec2 area;
        float scale;
    };
    const Case cases[] = {{{380, 10 * h}, 0.5f}, {{760, h / 2}, 0.5f}, {{1520, 2 * h}, 2}};
    for (const Case& c : cases) {
        this->area.rect().sizeDelta = c.area;
        auto& s = this->Attach(0);
        this->tw.Frames(1);
        EXPECT_FLOAT_EQ(this->Scale(), c.scale) << c.area.x << "x" << c.area.y;
        EXPECT_FLOAT_EQ(s.targetScale, 1); // an empty hand leaves the last target alone
    }
}

TYPED_TEST(HandScale, AnExtraTileShrinksTheRowByAShareOfTheGapEachFrame) {
    this->area.rect().sizeDelta = {760, Expected<TypeParam>::rowHeight};
    this->Attach(7);
    this->tw.Frames(120);
    ASSERT_NEAR(this->Scale(), 1, 1e-5f);

    this->row->AddChild("drawn tile");
    const float target = 760.0f / 870.0f;
    float gap = 1 - target;
    for (int frame = 1; frame <= 5; ++frame) {
        this->tw.Frames(1);
        gap *= 1 - Expected<TypeParam>::speed;
        EXPECT_NEAR(this->Scale(), target + gap, 1e-5f) << "frame " << frame;
    }
}
