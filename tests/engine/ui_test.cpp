// Fade groups, hit-testing, pointer semantics, buttons, layouts and labels.
#include "support/TestWorld.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Builds small trees of rectangles, drives them with pointer events or frames, and checks what was
// drawn, hit, placed or sized. Positions are given in world units and turned into pixels on their
// way into the input queue, where the events wait until a frame delivers them. Counting records
// which handlers ran, so a test can tell the element that got an event from one that should have
// been passed over. The label tests make their own worlds on a smaller screen, because whole pixel
// sizes matter there.
Node& Box(Node& parent, const char* name, Vec2 pos, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.rect().anchoredPosition = pos;
    n.rect().sizeDelta = size;
    n.AddComponent<Image>();
    return n;
}

// Takes part in hit-testing as a target and counts what reaches it. Separate counters let a test
// see a press and release that did not add up to a click.
struct Counting : PointerTarget {
    int downs = 0, ups = 0, clicks = 0;
    void OnPointerDown(const PointerData&) override { ++downs; }
    void OnPointerUp(const PointerData&) override { ++ups; }
    void OnClick(const PointerData&) override { ++clicks; }
};

struct UiFixture : ::testing::Test {
    testing_support::TestWorld tw;
    // Press, Move and Release only queue an event, so a test that uses them has to run a frame
    // before it reads a counter. Tap needs no frame of the test's own.
    void Press(Vec2 w) {
        tw->input().QueuePointer({PointerEvent::Type::Down, tw->screen().WorldToPixel(w)});
    }
    void Move(Vec2 w) {
        tw->input().QueuePointer({PointerEvent::Type::Move, tw->screen().WorldToPixel(w)});
    }
    void Release(Vec2 w) {
        tw->input().QueuePointer({PointerEvent::Type::Up, tw->screen().WorldToPixel(w)});
    }
};

} // namespace

TEST_F(UiFixture, AlphaMultipliesDownTheTree) {
    Node& outer = Box(tw->sceneRoot(), "outer", {0, 0}, {100, 100});
    outer.AddComponent<FadeGroup>().alpha = 0.5f;
    Node& inner = Box(outer, "inner", {0, 0}, {50, 50});
    inner.AddComponent<FadeGroup>().alpha = 0.5f;
    inner.GetComponent<Image>()->color = Color{1, 0, 0, 0.8f};
    DrawList list;
    // The parent is listed before its child, so item 0 is the outer image.
    tw->BuildDrawList(list);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_FLOAT_EQ(list.items[0].image.color.a, 0.5f);
    // The image's own alpha times both groups: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(list.items[1].image.color.a, 0.2f);
}

TEST_F(UiFixture, ThePressGoesToTheTopMostLiveElement) {
    Node& below = Box(tw->sceneRoot(), "below", {0, 0}, {200, 200});
    auto& belowT = below.AddComponent<Counting>();
    // Added later than its sibling, so it lies on top. Both cover the origin, where the taps go.
    Node& above = Box(tw->sceneRoot(), "above", {0, 0}, {100, 100});
    auto& aboveT = above.AddComponent<Counting>();
    tw.Tap({0, 0});
    EXPECT_EQ(aboveT.clicks, 1);
    EXPECT_EQ(belowT.downs, 0);

    auto& group = above.AddComponent<FadeGroup>();
    group.blocksRaycasts = false; // lets hits through
    tw.Tap({0, 0});
    EXPECT_EQ(belowT.clicks, 1);
    EXPECT_EQ(aboveT.clicks, 1);

    above.SetActive(false);
    // Blocking is switched back on so that only the node being inactive can explain why the tap
    // passes through.
    group.blocksRaycasts = true;
    tw.Tap({0, 0});
    EXPECT_EQ(belowT.clicks, 2) << "inactive nodes are not hit";
}

TEST_F(UiFixture, HitsWalkUpToTheNearestTargetAndFollowRotation) {
    Node& parent = Box(tw->sceneRoot(), "parent", {0, 0}, {200, 100});
    // A quarter turn makes the 200 x 100 box 100 wide and 200 high on the screen. (0, 90) is then
    // within its half height of 100, and (90, 0) is outside its half width of 50.
    parent.rect().rotation = 90;
    auto& t = parent.AddComponent<Counting>();
    Box(parent, "decoration", {0, 0}, {20, 20});
    tw.Tap({0, 90}); // inside once rotated
    tw.Tap({90, 0}); // outside once rotated
    EXPECT_EQ(t.clicks, 1);
}

TEST_F(UiFixture, ReleaseGoesToThePressedTargetAndClicksOnlyOverIt) {
    Node& a = Box(tw->sceneRoot(), "a", {-200, 0}, {100, 100});
    auto& ta = a.AddComponent<Counting>();
    Node& b = Box(tw->sceneRoot(), "b", {200, 0}, {100, 100});
    auto& tb = b.AddComponent<Counting>();
    Press({-200, 0});
    Move({200, 0});
    Release({200, 0});
    // One frame delivers the three queued events in order. The press ties the pointer to `a`,
    // which therefore gets the release made over `b`, but no click.
    tw->Frame();
    EXPECT_EQ(ta.downs, 1);
    EXPECT_EQ(ta.ups, 1);
    EXPECT_EQ(ta.clicks, 0);
    EXPECT_EQ(tb.downs + tb.ups + tb.clicks, 0);
}

TEST_F(UiFixture, ButtonsAreInertUnderANonInteractableGroup) {
    Node& panel = tw->sceneRoot().AddChild("panel");
    panel.rect().sizeDelta = {400, 400};
    // The group sits on the parent, so the button has to look up the tree to learn that it is
    // inert.
    auto& group = panel.AddComponent<FadeGroup>();
    Node& bn = Box(panel, "button", {0, 0}, {100, 100});
    int clicks = 0;
    bn.AddComponent<Button>().onClick = [&] {
        ++clicks;
    };
    tw.Tap({0, 0});
    group.interactable = false;
    tw.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(bn.GetComponent<Button>()->IsInteractable());
}

TEST_F(UiFixture, DragThresholdIsInPixels) {
    struct Dragging : Counting {
        int begins = 0;
        void OnBeginDrag(const PointerData&) override { ++begins; }
    };
    Node& n = Box(tw->sceneRoot(), "n", {0, 0}, {400, 400});
    auto& t = n.AddComponent<Dragging>();
    tw->input().dragThresholdPixels = 10;
    const Vec2 px = tw->screen().WorldToPixel({0, 0});
    tw->input().QueuePointer({PointerEvent::Type::Down, px});
    // One pixel short of the threshold. The pointer stays down over the next frame, so the drag
    // can still begin.
    tw->input().QueuePointer({PointerEvent::Type::Move, px + Vec2{9, 0}});
    tw->Frame();
    EXPECT_EQ(t.begins, 0);
    // Only one pixel further than the last move but 10 from the press: the distance counts from
    // the press, and reaching the threshold exactly is enough.
    tw->input().QueuePointer({PointerEvent::Type::Move, px + Vec2{10, 0}});
    tw->input().QueuePointer({PointerEvent::Type::Up, px + Vec2{10, 0}});
    tw->Frame();
    EXPECT_EQ(t.begins, 1);
}

TEST_F(UiFixture, RowAndGridLayoutsPlaceTheirChildren) {
    Node& row = tw->sceneRoot().AddChild("row");
    auto& layout = row.AddComponent<RowLayout>();
    for (int i = 0; i < 3; ++i) {
        row.AddChild("t");
    }
    // Applied by hand, so the positions can be read without running a frame. With the default
    // settings the outer two of three children land 110 to either side.
    layout.Apply();
    EXPECT_FLOAT_EQ(row.child(0).rect().anchoredPosition.x, -110);
    EXPECT_FLOAT_EQ(row.child(2).rect().anchoredPosition.x, 110);

    Node& grid = tw->sceneRoot().AddChild("grid");
    // Exactly room for two rows of seven: 7 x 100 + 6 x 10 = 760 wide and 2 x 200 + 10 = 410 high.
    grid.rect().sizeDelta = {760, 410};
    auto& g = grid.AddComponent<GridLayout>();
    g.cellSize = {100, 200};
    g.spacing = {10, 10};
    g.columns = 7;
    for (int i = 0; i < 8; ++i) {
        grid.AddChild("s");
    }
    g.Apply();
    // Index 7 with 7 columns is the first cell of the second row. Positions are cell centres
    // measured from the top left, so x is 100 / 2 = 50 and y is -(200 + 10 + 100) = -310.
    EXPECT_FLOAT_EQ(grid.child(7).rect().anchoredPosition.x, 50);
    EXPECT_FLOAT_EQ(grid.child(7).rect().anchoredPosition.y, -310);
    EXPECT_FLOAT_EQ(grid.child(6).rect().anchoredPosition.x, 6 * 110 + 50);
}

TEST_F(UiFixture, LabelsSizeThemselvesToTheirText) {
    Node& n = tw->sceneRoot().AddChild("label");
    auto& label = n.AddComponent<Label>();
    label.fitToText = true;
    label.fontSize = 40;
    label.SetText("abcd");
    tw->Frame();
    const float short_ = n.rect().Size().x;
    label.SetText("abcdefgh");
    // The new size is read after a frame. Twice the characters at the same font size must give
    // twice the width.
    tw->Frame();
    EXPECT_NEAR(n.rect().Size().x, 2 * short_, 1e-3);
}

// Labels shrink to the largest whole pixel size that fits, as drawn on the screen (here half a
// pixel per unit), and never below their floor; a label that may wrap keeps its size on two
// lines, but only where its words stay whole. The stand-in measurer gives each character
// 0.55 em and each line 1.2 em.
TEST(LabelFit, ShrinksToTheLargestFittingPixelSizeDownToItsFloor) {
    // The 200 units are 100 px. Ten characters need 5.5 em, so 100 / 5.5 = 18.2 gives 18 px, or 36
    // units. Sixteen would need 11 px, below the floor of 12 px, or 24 units. On two lines in 80
    // units, which are 40 px, 40 / 2.4 = 16.7 gives 16 px, or 32 units.
    struct Case {
        const char* what;
        const char* text;
        Vec2 box; // units
        bool wrap;
        float expected; // units
    } cases[] = {
        {"fits as designed", "abcdefgh", {200, 60}, false, 40},
        {"shrinks to 18 px", "abcdefghij", {200, 60}, false, 36},
        {"stops at the floor, 60 %", "abcdefghijklmnop", {200, 60}, false, 24},
        {"takes a second line instead", "abcdefgh ijklmnop", {200, 120}, true, 40},
        {"two lines, smaller", "abcdefgh ijklmnop", {200, 80}, true, 32},
        {"never breaks a word to stay larger", "abcdefghijklmnop", {200, 120}, true, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld tw(540, 960);
        Node& n = tw->sceneRoot().AddChild("label");
        n.rect().sizeDelta = c.box;
        auto& label = n.AddComponent<Label>();
        label.fontSize = 40; // 20 px on this screen
        label.shrinkToFit = true;
        label.wrap = c.wrap;
        label.SetText(c.text);
        EXPECT_FLOAT_EQ(label.FittedFontSize(), c.expected);
    }
}

TEST(LabelFit, FollowsItsTextAndBoxAndALimitedFitToText) {
    testing_support::TestWorld tw(540, 960);
    Node& n = tw->sceneRoot().AddChild("label");
    n.rect().sizeDelta = {200, 60};
    auto& label = n.AddComponent<Label>();
    label.fontSize = 40;
    label.shrinkToFit = true;
    label.wrap = false;
    label.SetText("abcdefgh");
    // The fitted size is asked for right after each change, with no frame between, so it must not
    // answer from an older text or box.
    EXPECT_FLOAT_EQ(label.FittedFontSize(), 40);
    label.SetText("abcdefghij");
    EXPECT_FLOAT_EQ(label.FittedFontSize(), 36) << "a new text is fitted again";
    n.rect().sizeDelta = {400, 60};
    EXPECT_FLOAT_EQ(label.FittedFontSize(), 40) << "and so is a new box";

    // Its own size up to the limit, then the text shrinks inside it.
    label.fitToText = true;
    // The width may grow to 100 units, which are 50 px. Six characters at 20 px need 66 px, so the
    // width stops there and the text goes down to 50 / 3.3 = 15 px, or 30 units. The 0 for the
    // height does not hold the text down.
    label.fitLimit = {100, 0};
    label.SetText("abcdef");
    tw.Frames(1);
    EXPECT_FLOAT_EQ(n.rect().sizeDelta.x, 100);
    EXPECT_FLOAT_EQ(label.FittedFontSize(), 30);
    label.SetText("ab");
    tw.Frames(1);
    EXPECT_FLOAT_EQ(n.rect().sizeDelta.x, 44) << "2 x 0.55 x 20 px, in units";
    EXPECT_FLOAT_EQ(label.FittedFontSize(), 40);
}
