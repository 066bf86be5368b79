// The game screen's areas: the game area under the safe area, the strips and the band between
// them, the board and opponent areas with their margins, and the separator.
#include "LayoutFixture.h"
#include "engine/Ui.h"
#include "layout/GameAreaResizer.h"
#include "layout/MyPiecesSizeUI.h"
#include "layout/OpponentsPiecesAreaResizer.h"
#include "layout/PiecesAreaResizer.h"
#include "layout/Separator.h"
#include "layout/VerticalAutoSizer.h"
#include "layout/VerticalSizeUI.h"
#include <cmath>

using namespace engine;
using namespace layout_test;

using GameScreen = LayoutFixture;

// Lays out the areas of a game screen in small scenes and compares their edges with numbers worked
// out by hand. The resizers and strips get their references and shares right after they are added,
// and the first frame then applies them, so these fields must be set before it runs. Results are
// read as world edges, sizes or anchors. The origin is the middle of the 1080 x 1920 screen, which
// puts its edges at -540, 540, -960 and 960.
TEST_F(GameScreen, GameAreaReachesFromTheBottomToTheSafeAreaTop) {
    const float tops[] = {1.0f, 0.95f, 0.9f};
    for (float top : tops) {
        testing_support::TestWorld w;
        Node& safe = w->sceneRoot().AddChild("safe");
        if (top == 1.0f) {
            safe.AddComponent<SafeArea>(); // the desktop's safe area is the whole screen
        } else {
            // Anchored to shares of the screen, with an inset of 3 % at the bottom. The game area
            // has to ignore that inset and reach -960, while its top follows the safe area: 0.95
            // gives 0.95 x 1920 - 960 = 864.
            safe.rect().SetAnchors({0, 0.03f}, {1, top});
            safe.rect().sizeDelta = {0, 0};
        }
        Node& area = w->sceneRoot().AddChild("gameArea");
        area.rect().anchoredPosition = {30, 40}; // the scene's offsets are replaced
        auto& resizer = area.AddComponent<GameAreaResizer>();
        resizer.safeAreaRT = &safe.rect();
        w->Frame();

        const Edges e = WorldEdges(area.rect());
        EXPECT_NEAR(e.top, WorldEdges(safe.rect()).top, 1e-3f) << top;
        EXPECT_NEAR(e.bottom, -960, 1e-3f) << top;
        EXPECT_NEAR(e.left, -540, 1e-3f) << top;
        EXPECT_NEAR(e.right, 540, 1e-3f) << top;
        // The test sets only safeAreaRT. The component finds its own rectangle.
        EXPECT_EQ(resizer.RT, &area.rect());
    }
}

TEST_F(GameScreen, BandLiesBetweenTheTopStripAndTheHandStripInAnyStartOrder) {
    struct Case {
        CanvasPostition topPosition;
        Vec2 topStrip; // expected anchor y range of the strip itself
    };
    // The band reads the top strip's occupation as a top strip's even when it sits at the bottom.
    const Case cases[] = {{CanvasPostition::TOP, {0.8f, 1}}, {CanvasPostition::BOT, {0, 0.2f}}};
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        Node& game = Stretched(w->sceneRoot(), "game");
        Node& band = Stretched(game, "band"); // starts before the strips it reads
        Node& top = Stretched(game, "top");
        Node& hand = Stretched(game, "hand");
        auto& topStrip = top.AddComponent<VerticalSizeUI>();
        topStrip.canvasPosition = c.topPosition;
        topStrip.occupation = 0.2f;
        auto& handStrip = hand.AddComponent<MyPiecesSizeUI>();
        handStrip.occupation = 0.25f;
        // References and occupations are in place before the first frame, so whichever component
        // starts first can read them.
        auto& sizer = band.AddComponent<VerticalAutoSizer>();
        sizer.top = &topStrip;
        sizer.bot = &handStrip;
        w->Frame();

        // The band begins where the hand strip ends, at 0.25, and ends at 1 - 0.2 = 0.8. That
        // leaves 0.55 x 1920 = 1056 units.
        EXPECT_FLOAT_EQ(band.rect().anchorMin.y, 0.25f);
        EXPECT_FLOAT_EQ(band.rect().anchorMax.y, 0.8f);
        EXPECT_NEAR(band.rect().Height(), 0.55f * 1920, 1e-2f);
        EXPECT_FLOAT_EQ(top.rect().anchorMin.y, c.topStrip.x);
        EXPECT_FLOAT_EQ(top.rect().anchorMax.y, c.topStrip.y);
        EXPECT_NEAR(WorldEdges(hand.rect()).top, -960 + 0.25f * 1920, 1e-2f);
    }
}

TEST_F(GameScreen, BoardAreaHasEqualMarginsOnAllSides) {
    struct Case {
        Vec2 band;
        float margin, units;
    };
    // The margin is a share of the parent's width and is used on the vertical sides too: 0.05 x
    // 1000 = 50 units, also above and below in a height of 1500, and 0.1 x 1080 = 108.
    const Case cases[] = {{{1000, 1500}, 0.05f, 50}, {{1080, 1000}, 0.1f, 108}};
    for (const Case& c : cases) {
        Node& band = Sized(root, "band", c.band);
        Node& board = Stretched(band, "board");
        auto& resizer = board.AddComponent<PiecesAreaResizer>();
        resizer.parentRT = &band.rect();
        resizer.widthMargin = c.margin;
        tw.Frames(1);

        const Edges outer = WorldEdges(band.rect());
        const Edges inner = WorldEdges(board.rect());
        EXPECT_NEAR(inner.left - outer.left, c.units, 1e-2f);
        EXPECT_NEAR(outer.right - inner.right, c.units, 1e-2f);
        EXPECT_NEAR(inner.bottom - outer.bottom, c.units, 1e-2f);
        EXPECT_NEAR(outer.top - inner.top, c.units, 1e-2f);
    }
}

TEST_F(GameScreen, ResizeFollowsANewParentSize) {
    Node& band = Sized(root, "band", {1000, 1500});
    Node& board = Stretched(band, "board");
    auto& resizer = board.AddComponent<PiecesAreaResizer>();
    resizer.parentRT = &band.rect();
    resizer.widthMargin = 0.05f;
    tw.Frames(1);
    band.rect().sizeDelta = {800, 1000}; // a window resize
    // Called directly, with no frame after the size change. The margin has to follow the new
    // width, 0.05 x 800 = 40, instead of staying at the 50 of the first layout.
    resizer.Resize();
    EXPECT_NEAR(WorldEdges(band.rect()).top - WorldEdges(board.rect()).top, 40, 1e-2f);
}

TEST_F(GameScreen, OpponentsAreaKeepsTheFullHeight) {
    Node& strip = Sized(root, "strip", {1000, 300});
    Node& area = Stretched(strip, "opponent");
    // The margin comes off the left and right alone: 1000 - 2 x 100 = 800, and the height stays at
    // 300. No parent reference is set here, unlike for the board.
    area.AddComponent<OpponentsPiecesAreaResizer>().widthMargin = 0.1f;
    tw.Frames(1);
    ExpectNear(area.rect().Size(), {800, 300});
}

TEST_F(GameScreen, ZeroHeightParentsLeaveTheAnchorsAsTheSceneHasThem) {
    // A margin of 50 units has no finite share of a height of 0. The resizer must leave the
    // anchors alone, since an infinite or NaN anchor would spread into the positions worked out
    // from it.
    Node& flat = Sized(root, "flat", {1000, 0});
    Node& board = Stretched(flat, "board");
    auto& b = board.AddComponent<PiecesAreaResizer>();
    b.parentRT = &flat.rect();
    b.widthMargin = 0.05f;
    tw.Frames(1);

    EXPECT_EQ(board.rect().anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(board.rect().anchorMax, (Vec2{1, 1}));
    const Vec3 p = board.rect().WorldPosition();
    // isfinite is false for infinity and for NaN, so one test covers both.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(GameScreen, SeparatorSpansTheOpponentsAreaAtItsLowerEdge) {
    struct Case {
        Vec2 pivot;
        float yMin;
    };
    // yMin is the area's lower edge measured from its pivot, minus the pivot's y times 300: 0.5
    // gives -150, 0 gives 0 and 1 gives -300.
    const Case cases[] = {{{0.5f, 0.5f}, -150}, {{0.5f, 0}, 0}, {{0, 1}, -300}};
    for (const Case& c : cases) {
        Node& area = Sized(root, "opponent", {800, 300});
        area.rect().pivot = c.pivot;
        Node& bar = area.AddChild("separator");
        auto& separator = bar.AddComponent<Separator>();
        separator.height = 12;
        separator.opponentsPiecesArea = &area.rect();
        tw.Frames(1);
        // The width is taken from the area and the height from the separator's own field.
        ExpectNear(bar.rect().sizeDelta, {800, 12});
        ExpectNear(bar.rect().anchoredPosition, {0, c.yMin});
    }
}

TEST_F(GameScreen, SeparatorUnderACentredAreaSitsOnItsLowerEdge) {
    Node& area = Sized(root, "opponent", {800, 300});
    // Moved off the centre so that world and local positions differ. The lower edge is at 500 -
    // 150 = 350.
    area.rect().anchoredPosition = {0, 500};
    Node& bar = area.AddChild("separator");
    auto& separator = bar.AddComponent<Separator>();
    separator.height = 12;
    separator.opponentsPiecesArea = &area.rect();
    tw.Frames(1);
    const Edges a = WorldEdges(area.rect());
    const Edges b = WorldEdges(bar.rect());
    EXPECT_NEAR(b.left, a.left, 1e-3f);
    EXPECT_NEAR(b.right, a.right, 1e-3f);
    // It is the bar's position that lies on the area's edge, not the bar's own top or bottom.
    EXPECT_NEAR(bar.rect().WorldPosition().y, a.bottom, 1e-3f);
}
