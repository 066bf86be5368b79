// Batching draws by texture and skipping frames that look unchanged: both may only ever
// change the cost of a frame, never what it shows.
#include "platform/DrawBatch.h"
#include "platform/FrameSkip.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

using platform::BatchEntry;
using platform::BatchOrder;

// Both ints hold 0, so only their addresses tell A and B apart. They must stay two separate
// objects.
int kA = 0, kB = 0; // texture identities
const void* A = &kA;
const void* B = &kB;

// An entry is a texture, a clip number and a box given as x, y, width, height. The order field
// lists indices into entries in the sequence they should be issued, so {0, 2, 1, 3} means entry 2
// goes out ahead of entry 1.
struct OrderCase {
    const char* name;
    std::vector<BatchEntry> entries;
    std::vector<int> order;
};

class BatchOrderTest : public ::testing::TestWithParam<OrderCase> {};

// A draw may move forward to join an earlier one with the same texture and clip, but not past a
// draw it overlaps. With B covering x 5 to 15, an A starting at 12 has to wait behind it. With B
// covering 10 to 20, an A starting at 20 shares only an edge and may jump.
TEST_P(BatchOrderTest, IssuesInTheExpectedOrder) {
    EXPECT_EQ(BatchOrder(GetParam().entries), GetParam().order);
}

// In the last case entry 3 overlaps nothing in entry 2, so it passes it and joins entry 1. Entry 4
// could match entry 0 or entry 2 and takes the later one, which gives 0, 1, 3, 2, 4. In the clip
// case the textures match, but clips 1 and 2 keep entries 0 and 2 apart, so nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchOrderTest,
    ::testing::Values(
        OrderCase{"apart_alternating_group",
                  {{A, -1, {0, 0, 10, 10}},
                   {B, -1, {20, 0, 10, 10}},
                   {A, -1, {40, 0, 10, 10}},
                   {B, -1, {60, 0, 10, 10}}},
                  {0, 2, 1, 3}},
        OrderCase{"overlap_blocks_the_jump",
                  {{A, -1, {0, 0, 10, 10}}, {B, -1, {5, 0, 10, 10}}, {A, -1, {12, 0, 10, 10}}},
                  {0, 1, 2}},
        OrderCase{"touching_edges_do_not_overlap",
                  {{A, -1, {0, 0, 10, 10}}, {B, -1, {10, 0, 10, 10}}, {A, -1, {20, 0, 10, 10}}},
                  {0, 2, 1}},
        OrderCase{"other_clip_is_another_batch",
                  {{A, 1, {0, 0, 10, 10}}, {B, -1, {20, 0, 10, 10}}, {A, 2, {40, 0, 10, 10}}},
                  {0, 1, 2}},
        OrderCase{"joins_the_latest_batch_it_can_reach",
                  {{A, -1, {0, 0, 10, 10}},
                   {B, -1, {0, 0, 10, 10}},
                   {A, -1, {0, 0, 10, 10}},
                   {B, -1, {30, 0, 10, 10}},
                   {A, -1, {50, 0, 10, 10}}},
                  {0, 1, 3, 2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Any list: a permutation, and every pair of overlapping draws keeps its order.
TEST(BatchOrderProperty, OverlappingDrawsKeepTheirOrder) {
    // The fixed seed makes every run build the same lists, so a round number in a failure message
    // can be reproduced.
    std::mt19937 rng(11);
    // Only the addresses are used, as four distinct textures; the values are never read here.
    int textures[4];
    for (int round = 0; round < 200; ++round) {
        // The length runs from 0 to 59, so an empty list is a valid draw of the dice too.
        std::vector<BatchEntry> entries(size_t(rng() % 60));
        for (BatchEntry& e : entries) {
            e.texture = &textures[rng() % 4];
            e.clip = int(rng() % 3) - 1;
            // Positions stay below 200 while sides reach 49, so longer lists tend to have
            // overlaps. A side can also be 0, which puts boxes without area into the mix.
            e.box = {float(rng() % 200), float(rng() % 200), float(rng() % 50), float(rng() % 50)};
        }
        const std::vector<int> order = BatchOrder(entries);
        // This is the inverse of order: at[i] becomes the position at which entry i is issued, and
        // -1 means it has not been seen yet.
        std::vector<int> at(entries.size(), -1);
        for (size_t k = 0; k < order.size(); ++k) {
            ASSERT_EQ(at[size_t(order[k])], -1) << "issued twice";
            at[size_t(order[k])] = int(k);
        }
        // No index came up twice, so equal sizes mean that no entry was left out either.
        ASSERT_EQ(order.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            for (size_t j = i + 1; j < entries.size(); ++j) {
                // Only overlapping pairs are held to their order. Pairs that do not overlap may
                // swap, since that cannot change the picture.
                if (platform::BoxesOverlap(entries[i].box, entries[j].box)) {
                    ASSERT_LT(at[i], at[j]) << "round " << round << ": " << i << " and " << j;
                }
            }
        }
    }
}

// Builds a 50 by 50 upright square whose corners run clockwise on screen from the top left at (x,
// y). The item's kind is left at its default.
engine::DrawItem Picture(float x, float y, const char* source = "svg/a.svg") {
    engine::DrawItem item;
    item.image.source = source;
    item.image.corners[0] = {x, y};
    item.image.corners[1] = {x + 50, y};
    item.image.corners[2] = {x + 50, y + 50};
    item.image.corners[3] = {x, y + 50};
    item.image.pixelWidth = item.image.pixelHeight = 50;
    item.image.color = engine::Color::Rgb(200, 100, 50);
    return item;
}

// The screen size is the same for every list, so two lists made here can differ only in their
// items.
engine::DrawList ListOf(std::vector<engine::DrawItem> items) {
    engine::DrawList list;
    list.screenWidth = 200;
    list.screenHeight = 300;
    list.items = std::move(items);
    return list;
}

// The change is a plain function pointer, so the lambdas in the table cannot capture anything;
// they work on the list they are given.
struct LookCase {
    const char* name;
    void (*change)(engine::DrawList&);
    bool unchanged;
};

class LooksUnchangedTest : public ::testing::TestWithParam<LookCase> {};

// The next list starts as a full copy, so the case's change is the only difference. Item 0 is the
// picture and item 1 the label, and the table relies on those positions. The last argument allows
// a drift of one pixel.
TEST_P(LooksUnchangedTest, ComparesWhatShows) {
    engine::DrawItem label;
    label.kind = engine::DrawItem::Kind::Text;
    label.text.text = "Play";
    label.text.fontPixels = 20;
    const engine::DrawList shown = ListOf({Picture(10, 10), label});
    engine::DrawList next = shown;
    GetParam().change(next);
    EXPECT_EQ(platform::LooksUnchanged(shown, next, 1.0f), GetParam().unchanged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LooksUnchangedTest,
    ::testing::Values(
        LookCase{"same", [](engine::DrawList&) {}, true},
        LookCase{"drift_within_a_pixel",
                 [](engine::DrawList& l) {
                     // All four corners shift by 0.9, just under the tolerance of 1. In the next
                     // case a single corner moving by 1.5 is enough to count as a change.
                     for (auto& c : l.items[0].image.corners) {
                         c.x += 0.9f;
                     }
                 },
                 true},
        LookCase{"moved_past_a_pixel",
                 [](engine::DrawList& l) { l.items[0].image.corners[2].y += 1.5f; }, false},
        LookCase{"colour_within_its_byte",
                 [](engine::DrawList& l) { l.items[0].image.color.g += 0.001f; }, true},
        LookCase{"colour_changed", [](engine::DrawList& l) { l.items[0].image.color.a = 0.5f; },
                 false},
        LookCase{"other_picture",
                 [](engine::DrawList& l) { l.items[0].image.source = "svg/b.svg"; }, false},
        LookCase{"border_scale_noise_without_borders",
                 [](engine::DrawList& l) { l.items[0].image.sliceScale = 0.5000001f; }, true},
        LookCase{"border_scale_with_borders",
                 [](engine::DrawList& l) {
                     // This case gives the picture borders as well as a new scale. Without
                     // borders, as in the case before, a tiny difference in scale must not cause a
                     // redraw.
                     l.items[0].image.slice = {20, 20, 20, 20};
                     l.items[0].image.sliceScale = 2;
                 },
                 false},
        LookCase{"other_text", [](engine::DrawList& l) { l.items[1].text.text = "Shop"; }, false},
        LookCase{"item_added", [](engine::DrawList& l) { l.items.push_back(Picture(0, 0)); },
                 false},
        LookCase{"screen_resized", [](engine::DrawList& l) { l.screenWidth = 300; }, false},
        LookCase{"clear_colour", [](engine::DrawList& l) { l.clearColor = engine::Color::White(); },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The calls depend on each other, so their order matters. A new list is compared with the last one
// drawn, not the last one offered: 1.2 is only 0.6 away from the skipped frame but 1.2 away from
// the drawn one at 0, so it must be drawn.
TEST(StillFrames, DrawsFirstFramesChangesAndAfterInvalidation) {
    platform::StillFrames still(1.0f);
    EXPECT_TRUE(still.MustDraw(ListOf({Picture(0, 0)}))) << "nothing is on screen yet";
    EXPECT_FALSE(still.MustDraw(ListOf({Picture(0.6f, 0)})));
    EXPECT_TRUE(still.MustDraw(ListOf({Picture(1.2f, 0)}))) << "slow drift adds up";
    EXPECT_FALSE(still.MustDraw(ListOf({Picture(1.2f, 0)})));
    // The same list was skipped one line earlier, so only this call can make the next one draw.
    still.Invalidate();
    EXPECT_TRUE(still.MustDraw(ListOf({Picture(1.2f, 0)}))) << "the window lost its contents";
    EXPECT_EQ(still.FramesDrawn(), 3);
}

} // namespace
