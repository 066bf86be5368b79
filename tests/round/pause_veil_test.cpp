// While the window has lost the focus a dimmed veil says "Paused"; once the window is back the
// first touch or key only takes it away, and the game hears nothing of it.
#include "board/MyPiece.h"
#include "engine/Node.h"
#include "engine/PauseGroup.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/OptionsWindow.h"
#include <gtest/gtest.h>

using engine::Key;
using engine::Node;
using testing_support::GameWorld;

namespace {

struct Veil : ::testing::Test {
    GameWorld gw;
    Game& g() { return gw.game(); }
    void SetUp() override {
        gw.StartPlayerFirst();
        gw.SetFirstTile({3, 5});
        gw.SetPlayerHand({{3, 4}, {5, 6}, {1, 1}});
        g().hand().SetPiecesStatus(false);
        g().SetInteractable(true);
        gw.Frames(2);
    }
    Node* Cover() { return gw.w().sceneRoot().FindDescendant("Veil"); }
    bool Shown() { return Cover() != nullptr && Cover()->activeInHierarchy(); }
    int BoardTiles() { return g().pieceStructure.pieceAmount; }
    bool Lifted() { return g().draggingPieceContainer->childCount() > 0; }
    void Key(engine::Key key) {
        gw.w().input().QueueKey({key, false});
        gw.Frames(3);
    }
};

} // namespace

TEST_F(Veil, ShowsPausedWhileTheFocusIsAwayAndStaysUntilTheFirstTouch) {
    EXPECT_FALSE(Shown()) << "no veil in play";
    gw.w().input().SetFocused(false);
    gw.Frames(1);
    ASSERT_TRUE(Shown());
    engine::Label* word = Cover()->GetComponentInChildren<engine::Label>();
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text, gw.Text("paused"));
    EXPECT_TRUE(g().pauseGroup->paused());
    gw.Tap(gw.HandTilePoint(0), 3); // a touch that reaches the game while the focus is away
    EXPECT_TRUE(Shown()) << "it waits for the window to come back";
    EXPECT_FALSE(Lifted());

    gw.w().input().SetFocused(true);
    gw.Frames(30);
    EXPECT_TRUE(Shown()) << "until the player touches the screen";
    EXPECT_TRUE(g().pauseGroup->paused()) << "play waits while \"Paused\" shows";
    gw.Tap(gw.HandTilePoint(0), 3); // the click that brought the window back
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(g().pauseGroup->paused()) << "play goes on once the veil has gone";
    gw.Frames(5);
    EXPECT_FALSE(Lifted()) << "that touch only took the veil away";
    EXPECT_EQ(BoardTiles(), 1);
    gw.Tap(gw.HandTilePoint(0), 3);
    EXPECT_EQ(BoardTiles(), 2) << "the next one plays";
}

TEST_F(Veil, TheFirstKeyOnlyTakesItAway) {
    gw.w().input().SetFocused(false);
    gw.Frames(1);
    gw.w().input().SetFocused(true);
    Key(Key::Escape);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(g().optionsWindow->node().activeSelf()) << "the key did nothing else";
    Key(Key::Escape);
    EXPECT_TRUE(g().optionsWindow->node().activeSelf()) << "the next key acts";
}

TEST_F(Veil, ComesBackEachTimeTheFocusGoes) {
    for (int i = 0; i < 2; ++i) {
        gw.w().input().SetFocused(false);
        gw.Frames(1);
        EXPECT_TRUE(Shown());
        gw.w().input().SetFocused(true);
        gw.Frames(1);
        gw.Tap({0, 0}, 3);
        EXPECT_FALSE(Shown());
    }
    // Lost again before a touch: the veil stays, and one touch once back takes it away.
    gw.w().input().SetFocused(false);
    gw.w().input().SetFocused(true);
    gw.w().input().SetFocused(false);
    gw.Frames(1);
    gw.Tap({0, 0}, 3);
    EXPECT_TRUE(Shown());
    gw.w().input().SetFocused(true);
    gw.Tap({0, 0}, 3);
    EXPECT_FALSE(Shown());
}
