// Which pixels a new frame changes: boxes of drawn rectangles, the items two frames draw
// differently, and the regions redrawn for them.
#include "platform/Damage.h"
#include "platform/DrawnFrame.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <vector>

namespace platform {
// Feeds small hand-made boxes and frames through the steps that decide what to redraw: `Cover`
// turns a rectangle into whole pixels, `ChangedBoxes` and `DrawnAlike` compare two frames item by
// item, and `RedrawRegions` merges the boxes that result. The frame tests start from `OneCommand`,
// which closes its item last, so an altered copy can be held against a plain one. Boxes are
// half-open: x1 and y1 lie just outside, hence the ")" in failure messages.
std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
    return out << "[" << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1 << ")";
}
} // namespace platform

namespace {

using platform::PixelBox;

// 20000 pixels in all, so the half-screen rule of the merging test starts to bite above 10000.
const PixelBox kScreen{0, 0, 100, 200};

// Edges go out to whole pixels, then one pixel further, then are cut to the screen. For the
// fractional case, x runs from 10.2 to 15.7: 10 less 1 gives 9, and 16 plus 1 gives 17. The huge
// and not-a-number rows need care because converting such a float to int is undefined in C++.
TEST(Damage, CoverTakesWholePixelsAndOneMoreWithinTheScreen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        engine::PixelRect rect;
        PixelBox expected;
    } cases[] = {
        {"whole pixels", {10, 20, 30, 40}, {9, 19, 41, 61}},
        {"fractional edges go outwards", {10.2f, 20.7f, 5.5f, 0.1f}, {9, 19, 17, 22}},
        {"cut at the screen's edges", {-5, 190, 300, 50}, {0, 189, 100, 200}},
        {"wholly off screen", {150, 10, 20, 20}, {}},
        {"no area", {10, 10, 0, 20}, {}},
        {"far beyond an int", {-1e12f, -1e12f, 2e12f, 2e12f}, kScreen},
        {"not a number", {nan, 10, 10, 10}, {}},
    };
    for (const Case& c : cases) {
        const PixelBox got = platform::Cover(c.rect, kScreen);
        // The coordinates of an empty result are left open; any box that reports itself empty
        // passes.
        if (c.expected.Empty()) {
            EXPECT_TRUE(got.Empty()) << c.what << ": " << got;
        } else {
            EXPECT_EQ(got, c.expected) << c.what;
        }
    }
}

// Frames of items, each item named by a letter for its look and carrying its box.
struct Item {
    char look;
    PixelBox box;
};

// The box lists run parallel to the item lists, so the indices given to the callback fit both. The
// callback compares the box as well as the look, since the same picture in another place is a
// change.
std::vector<PixelBox> Changed(const std::vector<Item>& shown, const std::vector<Item>& next) {
    std::vector<PixelBox> a, b;
    for (const Item& i : shown) {
        a.push_back(i.box);
    }
    for (const Item& i : next) {
        b.push_back(i.box);
    }
    return platform::ChangedBoxes(a, b, [&](size_t i, size_t j) {
        return shown[i].look == next[j].look && shown[i].box == next[j].box;
    });
}

// Boxes from the shown frame come before those of the next one. A change in place therefore gives
// the same box twice, {q, q}; duplicates are left for `RedrawRegions` to merge. Insertions must
// not upset the match of later items: with b put between a and c, just q is reported.
TEST(Damage, ChangedItemsGiveTheirOldAndNewBoxes) {
    const PixelBox p{0, 0, 10, 10}, q{20, 0, 30, 10}, r{40, 0, 50, 10}, s{0, 50, 10, 60};
    struct Case {
        const char* what;
        std::vector<Item> shown, next;
        std::vector<PixelBox> expected;
    } cases[] = {
        {"nothing changed", {{'a', p}, {'b', q}}, {{'a', p}, {'b', q}}, {}},
        {"one moved", {{'a', p}, {'b', q}}, {{'a', p}, {'b', r}}, {q, r}},
        {"one changed its look in place", {{'a', p}, {'b', q}}, {{'a', p}, {'c', q}}, {q, q}},
        {"one appeared on top", {{'a', p}}, {{'a', p}, {'b', q}}, {q}},
        {"one went", {{'a', p}, {'b', q}}, {{'a', p}}, {q}},
        {"one appeared between two that stayed",
         {{'a', p}, {'c', r}},
         {{'a', p}, {'b', q}, {'c', r}},
         {q}},
        {"one appeared and the one above it moved",
         {{'a', p}, {'c', r}},
         {{'a', p}, {'b', q}, {'c', s}},
         {r, q, s}},
        {"an item that draws nothing changes nothing", {{'a', {}}}, {{'b', {}}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Changed(c.shown, c.next), c.expected) << c.what;
    }
}

// Two boxes merge when their common box has no more pixels than both together. The tile's places
// take 800 each and 968 in common, so they merge; the chain's neighbours cost 400 + 400 against
// 800, and equality is enough. In the last row the common box would be 12000 against 11000, so
// that rule keeps them apart, but 11000 is over half of 20000 and the whole screen is redrawn.
TEST(Damage, RegionsMergeWhereOneCostsNoMoreThanTwo) {
    const PixelBox a{0, 0, 20, 20};
    struct Case {
        const char* what;
        std::vector<PixelBox> boxes, expected;
    } cases[] = {
        {"none", {}, {}},
        {"empty boxes are dropped", {{5, 5, 5, 9}}, {}},
        {"a box inside another", {a, {5, 5, 10, 10}}, {a}},
        {"a tile's old and new places, a few pixels apart",
         {{10, 10, 30, 50}, {12, 14, 32, 54}},
         {{10, 10, 32, 54}}},
        {"far apart: two regions", {a, {60, 150, 80, 170}}, {a, {60, 150, 80, 170}}},
        {"merged in a chain", {a, {20, 0, 40, 20}, {40, 0, 60, 20}}, {{0, 0, 60, 20}}},
        {"more than half the screen is all of it",
         {{0, 0, 100, 90}, {0, 100, 100, 120}},
         {kScreen}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::RedrawRegions(c.boxes, kScreen), c.expected) << c.what;
    }
}

// Two frames of one item each, the item one command; `change` alters the second frame's.
struct Variation {
    const char* what;
    void (*change)(platform::DrawnFrame&);
    bool alike;
};

platform::DrawnFrame OneCommand(void (*change)(platform::DrawnFrame&)) {
    // Static, so that two calls give the same address and their frames count as having the same
    // picture.
    static int picture; // its address stands for a texture: compared, never used
    platform::DrawnFrame f;
    f.Reset(100, 200, {0, 0, 0, 255});
    f.clipRects.push_back({0, 0, 50, 50});
    platform::DrawCommand& c = f.commands.emplace_back();
    c.texture = reinterpret_cast<SDL_Texture*>(&picture);
    c.color = {255, 255, 255, 255};
    c.box = {10, 10, 20, 20};
    c.dst = {10, 10, 20, 20};
    c.clip = 0;
    // The change comes before `EndItem`, so the item takes in an added command and its box follows
    // an altered command box or clip.
    if (change) {
        change(f);
    }
    f.EndItem();
    return f;
}

// The "moved a fraction" row leaves the command's box as it was, so equal boxes are not enough to
// call items alike. Captureless lambdas convert to the plain function pointer in `Variation`.
TEST(DrawnFrame, ItemsAreAlikeOnlyWhenEveryPixelWouldBe) {
    using platform::DrawnFrame;
    const Variation cases[] = {
        {"the same", nullptr, true},
        {"another picture", [](DrawnFrame& f) { f.commands[0].texture = nullptr; }, false},
        {"another tint", [](DrawnFrame& f) { f.commands[0].color.a = 254; }, false},
        {"moved a fraction", [](DrawnFrame& f) { f.commands[0].dst.x += 0.01f; }, false},
        {"turned", [](DrawnFrame& f) { f.commands[0].angle = 0.5; }, false},
        {"sampled another way", [](DrawnFrame& f) { f.commands[0].nearest = true; }, false},
        {"blended another way", [](DrawnFrame& f) { f.commands[0].opaque = true; }, false},
        {"another part of the texture",
         [](DrawnFrame& f) {
             f.commands[0].wholeTexture = false;
             f.commands[0].src = {0, 0, 5, 5};
         },
         false},
        {"its clip moved", [](DrawnFrame& f) { f.clipRects[0].x = 1; }, false},
        {"no longer clipped", [](DrawnFrame& f) { f.commands[0].clip = -1; }, false},
        {"another clip in the same place",
         [](DrawnFrame& f) {
             // A copy of the clip under another index: clips have to be compared by their
             // rectangles, not by their place in `clipRects`.
             f.clipRects.push_back(f.clipRects[0]);
             f.commands[0].clip = 1;
         },
         true},
        {"a second command", [](DrawnFrame& f) { f.commands.push_back(f.commands[0]); }, false},
    };
    const DrawnFrame shown = OneCommand(nullptr);
    for (const Variation& v : cases) {
        const DrawnFrame next = OneCommand(v.change);
        EXPECT_EQ(platform::DrawnAlike(shown, 0, next, 0), v.alike) << v.what;
    }
}

TEST(DrawnFrame, MeshesCompareTheirVertices) {
    // `x` moves one vertex while the command's box stays fixed, so 20 against 19.5 can be told
    // apart just by reading the vertices.
    auto mesh = [](float x) {
        platform::DrawnFrame f;
        f.Reset(100, 200, {0, 0, 0, 255});
        platform::DrawCommand& c = f.commands.emplace_back();
        c.mesh = true;
        c.vertexCount = 3;
        c.indexCount = 3;
        c.box = {0, 0, 20, 20};
        f.vertices = {{{0, 0}, {1, 2, 3, 4}, {0, 0}},
                      {{x, 0}, {1, 2, 3, 4}, {1, 0}},
                      {{0, 20}, {1, 2, 3, 4}, {0, 1}}};
        f.indices = {0, 1, 2};
        f.EndItem();
        return f;
    };
    EXPECT_TRUE(platform::DrawnAlike(mesh(20), 0, mesh(20), 0));
    EXPECT_FALSE(platform::DrawnAlike(mesh(20), 0, mesh(19.5f), 0));
}

TEST(DrawnFrame, ItemBoxIsItsCommandsWithinTheirClip) {
    const platform::DrawnFrame f = OneCommand([](platform::DrawnFrame& g) {
        g.commands[0].box = {40, 40, 30, 30}; // reaches past the 50x50 clip
    });
    // The box spans 40 to 70; the extra pixel makes that 39 to 71, and the clip cuts the far edges
    // to 50.
    EXPECT_EQ(f.items[0].box, (PixelBox{39, 39, 50, 50}));
}

TEST(DrawnFrame, AnotherSizeOrClearColourRedrawsTheWholeScreen) {
    const platform::DrawnFrame shown = OneCommand(nullptr);
    platform::DrawnFrame next = OneCommand(nullptr);
    EXPECT_TRUE(platform::ChangedRegions(shown, next).empty());
    next.clear.g = 1;
    EXPECT_EQ(platform::ChangedRegions(shown, next), std::vector<PixelBox>{next.Screen()});
    next = OneCommand(nullptr);
    // The items still match here, so the size alone must force the redraw, and the region is the
    // new frame's 100 x 201.
    next.height = 201;
    EXPECT_EQ(platform::ChangedRegions(shown, next), std::vector<PixelBox>{next.Screen()});
}

} // namespace
