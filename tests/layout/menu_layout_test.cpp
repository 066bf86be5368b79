// The menu's layout helpers: aspect-ratio fit, the bottom row's columns, the version label's
// offset and the spinning decoration.
#include "LayoutFixture.h"
#include "engine/World.h"
#include "layout/MenuBottomElementsSize.h"
#include "layout/PlaceVersionText.h"
#include "layout/RectAspectRatioHolder.h"
#include "layout/RotateUI.h"

using namespace engine;
using namespace layout_test;

using MenuLayout = LayoutFixture;

// Checks the layout helpers of a menu against sizes and angles worked out by hand. Each case
// builds a parent of known size, adds the helper, sets its fields, runs a frame and reads the
// rectangles the helper has written. The fields must be set before that frame, as the helpers act
// on what they find then. The rotation tests look at the change over time instead, once with a
// frame time of their own and once on the fixed clock.
TEST_F(MenuLayout, AspectRatioHolderTakesTheLargestFittingRect) {
    struct Case {
        Vec2 parent;
        float ratio;
        Vec2 size;
    };
    // A ratio is width over height. In 300 x 200 a ratio of 2 is limited by the width, 300 / 2 =
    // 150. In 500 x 200 it is limited by the height, 200 x 2 = 400. In 400 x 200 both limits
    // agree.
    const Case cases[] = {
        {{300, 200}, 2, {300, 150}},  {{500, 200}, 2, {400, 200}}, {{400, 200}, 2, {400, 200}},
        {{300, 200}, 0, {100, 100}}, // no usable ratio: the scene's size stays
        {{300, 200}, -1, {100, 100}},
    };
    for (const Case& c : cases) {
        Node& parent = Sized(root, "parent", c.parent);
        // Given no size here, so it starts at 100 x 100, which the cases without a usable ratio
        // expect to find again.
        Node& child = parent.AddChild("child");
        auto& holder = child.AddComponent<RectAspectRatioHolder>();
        holder.aspectRatio = c.ratio;
        tw.Frames(1);
        ExpectNear(child.rect().Size(), c.size);
        // The holder finds its parent by itself; the test never sets this field.
        EXPECT_EQ(holder.parentRT_, &parent.rect());
    }
}

TEST_F(MenuLayout, BottomRowSplitsIntoThreeFullHeightColumns) {
    struct Case {
        float middle;
        float left, centre, right; // widths in a 1000-wide row
    };
    // The middle takes its share and the sides halve the rest: 0.25 of 1000 is 250, which leaves
    // 750, or 375 a side. With a share of 0 the middle has no width and the sides meet.
    const Case cases[] = {{0.25f, 375, 250, 375}, {0, 500, 0, 500}, {0.5f, 250, 500, 250}};
    for (const Case& c : cases) {
        Node& row = Sized(root, "row", {1000, 150});
        Node& l = Stretched(row, "left");
        Node& m = Stretched(row, "middle");
        Node& r = Stretched(row, "right");
        auto& size = row.AddComponent<MenuBottomElementsSize>();
        size.leftElement = &l.rect();
        size.middleElement = &m.rect();
        size.rightElement = &r.rect();
        size.middleOccupation = c.middle;
        tw.Frames(1);
        ExpectNear(l.rect().Size(), {c.left, 150});
        ExpectNear(m.rect().Size(), {c.centre, 150});
        ExpectNear(r.rect().Size(), {c.right, 150});
        // Neighbouring edges coincide, which widths alone would not prove: columns of the right
        // width could still overlap or leave a gap.
        EXPECT_NEAR(WorldEdges(l.rect()).right, WorldEdges(m.rect()).left, 1e-3f);
        EXPECT_NEAR(WorldEdges(m.rect()).right, WorldEdges(r.rect()).left, 1e-3f);
    }
}

// What the row holds shares it: a column not there (a build with no store links, or a button
// switched off) leaves no gap, and the rest keep their order and proportions.
TEST_F(MenuLayout, BottomRowGivesAMissingColumnsWidthToTheOthers) {
    struct Case {
        bool left, right, leftOff;
        float widths[3]; // left, middle, right in a 1000-wide row; -1: not there
    };
    // With one side missing, 600 to 400 is the same 3 to 2 as 375 to 250 in a full row whose
    // middle takes a quarter. A middle left alone takes the whole 1000.
    const Case cases[] = {
        {false, false, false, {-1, 1000, -1}},
        {true, false, false, {600, 400, -1}},
        {false, true, false, {-1, 400, 600}},
        {true, true, true, {-1, 400, 600}}, // a left element switched off counts as missing
    };
    for (const Case& c : cases) {
        Node& row = Sized(root, "row", {1000, 150});
        Node* parts[3] = {c.left ? &Stretched(row, "left") : nullptr, &Stretched(row, "middle"),
                          c.right ? &Stretched(row, "right") : nullptr};
        // Needs `left` to be true as well, or parts[0] would be null.
        if (c.leftOff) {
            parts[0]->SetActive(false);
        }
        auto& size = row.AddComponent<MenuBottomElementsSize>();
        // An element switched off is still handed over, so the helper has to look at whether it is
        // active and not just at the pointer.
        size.leftElement = parts[0] ? &parts[0]->rect() : nullptr;
        size.middleElement = &parts[1]->rect();
        size.rightElement = parts[2] ? &parts[2]->rect() : nullptr;
        tw.Frames(1);
        // Runs along the row as the left edge the next part must have. Missing parts do not move
        // it, so a gap left for one of them would fail the check of its neighbour.
        float x = WorldEdges(row.rect()).left;
        for (int i = 0; i < 3; ++i) {
            if (c.widths[i] < 0) {
                continue;
            }
            const Node& part = *parts[i];
            ExpectNear(part.rect().Size(), {c.widths[i], 150});
            EXPECT_NEAR(WorldEdges(part.rect()).left, x, 1e-3f) << i;
            x += c.widths[i];
        }
        // The row is taken away, and a frame run, before the next case builds its own.
        row.Destroy();
        tw.Frames(1);
    }
}

TEST_F(MenuLayout, VersionLabelSitsAtAShareOfTheParentSide) {
    struct Case {
        UIReferences reference;
        float offset;
        Vec2 position;
    };
    // One side of the parent sets both coordinates: 0.02 x 1000 = 20 for the height, 0.02 x 600 =
    // 12 for the width.
    const Case cases[] = {{UIReferences::VERTICAL, 0.02f, {20, 20}},
                          {UIReferences::HORIZONTAL, 0.02f, {12, 12}},
                          {UIReferences::VERTICAL, 0, {0, 0}}};
    for (const Case& c : cases) {
        Node& parent = Sized(root, "canvas", {600, 1000});
        Node& label = parent.AddChild("version");
        auto& place = label.AddComponent<PlaceVersionText>();
        place.reference = c.reference;
        place.offset = c.offset;
        tw.Frames(1);
        ExpectNear(label.rect().anchoredPosition, c.position);
    }
}

TEST_F(MenuLayout, RotationTurnsBySpeedTimesFrameTime) {
    struct Case {
        float speed, degrees; // after one real-clock frame of 0.05 s
    };
    const Case cases[] = {{200, 10}, {-200, -10}, {0, 0}};
    // Off the fixed clock, the frame can be given a time of its own. A fixed step of 1/60 s would
    // turn only 200 / 60 = 3.3 degrees instead of 10.
    tw->clock().SetFixed(false);
    for (const Case& c : cases) {
        // A new node for each case, so the angle starts from 0 and does not add to that of the
        // case before.
        Node& deco = root.AddChild("deco");
        deco.AddComponent<RotateUI>().rotationSpeed = c.speed;
        tw->Frame(0.05);
        EXPECT_NEAR(deco.rect().rotation, c.degrees, 1e-4f) << c.speed;
        deco.Destroy();
    }
}

TEST_F(MenuLayout, RotationKeepsTurningOnTheFixedClock) {
    Node& deco = root.AddChild("deco");
    // No speed is set, so the default counts: 200 degrees over the 60 frames of one second.
    deco.AddComponent<RotateUI>();
    tw.Frames(60); // one second
    EXPECT_NEAR(deco.rect().rotation, 200, 1e-2f);
    // The angle is kept within one turn: 400 degrees read as 400 - 360 = 40.
    tw.Frames(60); // 400 degrees: one full turn and 40 more
    EXPECT_NEAR(deco.rect().rotation, 40, 1e-2f);
}
