// Playing from the keys: the focus over the hand's playable tiles, the play of a tile with one
// place, a held tile carried between the ends for one that fits both, draws from the stock,
// and the keys of the round's windows. A tile with one place is played by the hand's own call;
// every other key acts through the pointer, frame by frame.
#include "board/DraggingPieceTransform.h"
#include "board/MatchResultPanel.h"
#include "board/MyPiece.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/FocusRing.h"
#include "ui/HowToPlayGame.h"
#include "ui/OptionsWindow.h"
#include "ui/RateWindow.h"
#include <gtest/gtest.h>

using engine::Key;
using testing_support::GameWorld;

namespace {

struct KeysTest : ::testing::Test {
    GameWorld gw;
    void SetUp() override { gw.StartPlayerFirst(); }
    Game& g() { return gw.game(); }
    ui::FocusRing& Ring() {
        return *gw.w().sceneRoot().FindDescendant("FocusRing")->GetComponent<ui::FocusRing>();
    }
    void Press(Key key, int frames = 1) {
        gw.w().input().QueueKey({key, false});
        gw.Frames(frames);
    }
    void Press(const std::vector<Key>& keys, int framesEach = 12) {
        for (const Key k : keys) {
            Press(k, framesEach);
        }
    }
    // The player's turn with this hand on this board (a first tile, then tiles on the left).
    void Arrange(const std::vector<TilePair>& hand, TilePair first,
                 const std::vector<TilePair>& left = {}) {
        gw.SetFirstTile(first);
        for (const TilePair& t : left) {
            g().saves().LayTile(t, Branch::LEFT).SetAlpha(1);
        }
        gw.SetPlayerHand(hand);
        g().hand().SetPiecesStatus(false);
        g().SetInteractable(true);
        gw.Frames(2);
    }
    TilePair FocusedValues() {
        engine::Node* target = Ring().Visible() ? Ring().Target() : nullptr;
        const MyPiece* tile = target ? target->GetComponent<MyPiece>() : nullptr;
        return tile ? tile->values_ : TilePair{-1, -1};
    }
    bool Settled() {
        return g().draggingPieceTransform->state_ ==
                   DraggingPieceTransform::DraggingPieceState::NONE &&
               !g().isDragging;
    }
    engine::Color MarkColour(engine::RectTransform* mark) {
        return mark->node().GetComponent<engine::Image>()->color;
    }
};

} // namespace

TEST_F(KeysTest, TheFocusMovesOverThePlayableTilesOnlyAndComesRound) {
    // With the ends at 3 and 5 only 3-4 and 5-6 can be played; the other three tiles must be
    // stepped over.
    Arrange({{1, 2}, {3, 4}, {0, 0}, {5, 6}, {6, 6}}, {3, 5});
    EXPECT_FALSE(Ring().Visible()) << "no focus before a key";
    struct Step {
        Key key;
        TilePair focused;
    };
    // Each step goes on from the last. The third Right passes the end and comes back to 3-4, Left
    // from there wraps to 5-6, and Up changes nothing in the single row.
    const std::vector<Step> steps{{Key::Right, {3, 4}}, // the first press only shows it
                                  {Key::Right, {5, 6}},
                                  {Key::Right, {3, 4}},
                                  {Key::Left, {5, 6}},
                                  {Key::Up, {5, 6}}};
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(FocusedValues(), s.focused);
    }
}

TEST_F(KeysTest, EnterTapsTheFocusedTileButNeverOneNotShownYet) {
    Arrange({{1, 2}, {3, 4}, {5, 6}}, {3, 5});
    Press(Key::Enter);
    EXPECT_EQ(gw.BoardTiles(), (std::vector<TilePair>{{3, 5}})) << "an unseen focus plays nothing";
    EXPECT_EQ(FocusedValues(), (TilePair{3, 4})) << "it shows instead";
    Press(Key::Right);
    Press(Key::Enter, 3);
    EXPECT_EQ(gw.BoardTiles(), (std::vector<TilePair>{{3, 5}, {5, 6}}));
    EXPECT_EQ(gw.PlayerHand(), (std::vector<TilePair>{{1, 2}, {3, 4}}));
    EXPECT_FALSE(Ring().Visible()) << "no focus while the tile lands";
}

// The key plays the tile itself, by the call a tap ends in, in the frame of the key: no
// pointer press and release go first.
TEST_F(KeysTest, EnterPlaysATileWithOnePlaceInTheFrameOfTheKey) {
    Arrange({{1, 2}, {3, 4}, {5, 6}}, {3, 5});
    Press(Key::Right); // shows the focus on 3-4
    Press(Key::Enter, 1);
    EXPECT_EQ(gw.BoardTiles(), (std::vector<TilePair>{{3, 5}, {3, 4}})) << "laid at once";
    EXPECT_EQ(g().Table().board.back(), (BoardTile{{3, 4}, Branch::LEFT}));
    EXPECT_EQ(gw.PlayerHand(), (std::vector<TilePair>{{1, 2}, {5, 6}}));
    EXPECT_EQ(g().draggingPieceTransform->state_,
              DraggingPieceTransform::DraggingPieceState::PLACING_IN_BOARD)
        << "its copy flies from the hand to the board, as a tapped tile's does";
    ASSERT_TRUE(gw.RunUntil([&] { return !g().TileInFlight(); }, 60));
    EXPECT_EQ(g().Table().turn, Player::IA);
}

TEST_F(KeysTest, TheFocusShowsOnlyWhileThePlayerIsOnTheKeys) {
    Arrange({{1, 2}, {3, 4}, {5, 6}}, {3, 5});
    Press(Key::Right);
    EXPECT_TRUE(Ring().Visible());
    gw.Tap({0, 0}); // a touch on the board
    EXPECT_FALSE(Ring().Visible());
    // A key after a touch only shows the focus. Had it moved as well, Left from 3-4 would have
    // wrapped to 5-6.
    Press(Key::Left);
    EXPECT_EQ(FocusedValues(), (TilePair{3, 4})) << "back where it was, shown again";
}

namespace {

struct EndCase {
    const char* what;
    std::vector<Key> keys; // after the tile has been picked up
    Branch lands;
};

class EndChoice : public KeysTest, public ::testing::WithParamInterface<EndCase> {};

} // namespace

// The board: 5-3 laid left of the first tile 3-3, so the ends are 5 (left, on the left of the
// screen) and 3 (right, the first tile itself); the tile 3-5 fits both.
TEST_P(EndChoice, TheHeldTileGoesToTheEndTheMarksShow) {
    const EndCase& c = GetParam();
    Arrange({{3, 5}, {0, 0}}, {3, 3}, {{5, 3}});
    Press(Key::Right);
    Press(Key::Enter, 12);
    ASSERT_TRUE(g().isDragging) << "a tile with a choice of ends is held, not tapped";
    Press(c.keys);
    const bool left = c.lands == Branch::LEFT;
    const engine::Color green{0, 1, 0, 1}, white = engine::Color::White();
    EXPECT_EQ(MarkColour(g().leftMark), left ? green : white);
    EXPECT_EQ(MarkColour(g().rightMark), left ? white : green);
    Press(Key::Enter);
    ASSERT_TRUE(gw.RunUntil([&] { return gw.BoardTiles().size() == 3; }, 40));
    EXPECT_EQ(gw.BoardTiles(), (std::vector<TilePair>{{3, 3}, {5, 3}, {3, 5}}));
    EXPECT_EQ(g().pieceStructure.branches[0].size(), left ? 2u : 1u);
    EXPECT_EQ(g().pieceStructure.branches[1].size(), left ? 0u : 1u);
}

// Both ends lie on one horizontal line, so only Left and Right change the choice, and unlike the
// focus over the hand it does not come round.
INSTANTIATE_TEST_SUITE_P(
    Keys, EndChoice,
    ::testing::Values(
        EndCase{"the end on the left comes first", {}, Branch::LEFT},
        EndCase{"right to the other end", {Key::Right}, Branch::RIGHT},
        EndCase{"and back", {Key::Right, Key::Left}, Branch::LEFT},
        EndCase{"right twice stays right", {Key::Right, Key::Right}, Branch::RIGHT},
        EndCase{"up and down move along no line here", {Key::Up, Key::Down}, Branch::LEFT}));

TEST_F(KeysTest, EscapePutsAHeldTileBackInTheHand) {
    Arrange({{3, 5}, {0, 0}}, {3, 3}, {{5, 3}});
    Press(Key::Right);
    Press(Key::Enter, 12);
    ASSERT_TRUE(g().isDragging);
    Press(Key::Escape);
    ASSERT_TRUE(gw.RunUntil([&] { return Settled() && g().isInteractable(); }, 40));
    EXPECT_EQ(gw.BoardTiles(), (std::vector<TilePair>{{3, 3}, {5, 3}}));
    EXPECT_EQ(gw.PlayerHand(), (std::vector<TilePair>{{3, 5}, {0, 0}}));
    EXPECT_FALSE(g().optionsWindow->node().activeSelf()) << "the Escape was the tile's";
    gw.Frames(2);
    EXPECT_EQ(FocusedValues(), (TilePair{3, 5})) << "the focus is back on it";
}

TEST_F(KeysTest, TabAndDTakeTheNextStockTile) {
    gw.OpenStockForPlayer({3, 5}, {{0, 0}}, {{6, 6}, {0, 1}}, {{1, 1}, {2, 2}, {4, 4}, {5, 6}});
    Press(Key::Tab, 3);
    Press(Key::D, 3);
    EXPECT_EQ(gw.PlayerHand(), (std::vector<TilePair>{{0, 0}, {1, 1}, {2, 2}}));
    Press(Key::Right, 3); // over the next tile, to the last one
    Press(Key::Space, 3);
    EXPECT_EQ(gw.PlayerHand().back(), (TilePair{5, 6}));
    EXPECT_TRUE(g().remainingPieces_[3]->alreadyUsed);
    EXPECT_FALSE(g().remainingPieces_[2]->alreadyUsed);
}

TEST_F(KeysTest, EnterContinuesAfterARoundAndEscapeLeavesItOpen) {
    Arrange({{3, 4}}, {3, 5});
    g().SetInteractable(false);
    g().roundEnd().EndRound();
    gw.Frames(30);
    ASSERT_TRUE(g().endRoundWindow->activeSelf());
    Press(Key::Escape, 3);
    EXPECT_TRUE(g().endRoundWindow->activeSelf());
    EXPECT_FALSE(g().optionsWindow->node().activeSelf());
    Press(Key::Enter, 3);
    EXPECT_FALSE(g().endRoundWindow->activeSelf());
    EXPECT_EQ(g().Table().round, 2);
}

TEST_F(KeysTest, EnterAfterAMatchStartsAnother) {
    g().SetInteractable(false);
    g().matchResultPanel->Show(true, 100, 20, 2);
    gw.Frames(20);
    Press(Key::Enter, 3);
    EXPECT_FALSE(g().matchResultPanel->IsShown());
    // Round 1 tells a fresh match from a next round, which would be 2.
    EXPECT_EQ(g().Table().round, 1);
}

TEST_F(KeysTest, EscapeOpensTheOptionsAndBacksOutOfThemOneStepAtATime) {
    OptionsWindow& options = *g().optionsWindow;
    Press(Key::Escape, 20);
    ASSERT_TRUE(options.node().activeSelf());
    EXPECT_TRUE(options.CG->interactable);
    options.PressChangeThemeButton();
    gw.Frames(20);
    // Three layers are peeled off in turn: the themes back to the options, how-to-play back to the
    // options, then the options themselves.
    Press(Key::Escape, 20);
    EXPECT_TRUE(options.optionsMenuCG->interactable) << "back from the themes to the options";
    EXPECT_TRUE(options.node().activeSelf());
    options.PressHowToPlayButton();
    gw.Frames(20);
    Press(Key::Escape, 20);
    EXPECT_FALSE(options.howToPlayWindow->node().activeSelf());
    EXPECT_TRUE(options.node().activeSelf());
    Press(Key::Escape, 20);
    EXPECT_FALSE(options.node().activeSelf());
}

TEST_F(KeysTest, TheArrowsAndEnterWorkTheOptionsWindowsButtons) {
    OptionsWindow& options = *g().optionsWindow;
    Press(Key::Escape, 20); // a key: the focus shows, on the window's first button
    ASSERT_TRUE(Ring().Visible());
    EXPECT_EQ(Ring().Target()->name(), "SoundButton");
    Press({Key::Down, Key::Down}, 1);
    EXPECT_EQ(Ring().Target()->name(), "ThemesButton");
    Press(Key::Enter, 20);
    EXPECT_TRUE(options.themesMenuCG->interactable);
}

TEST_F(KeysTest, EnterOnTheRatePromptIsNotNow) {
    g().windows().EnableRateWindow(true);
    gw.Frames(20);
    ASSERT_TRUE(g().rateWindow->node().activeSelf());
    Press(Key::Enter, 3);
    EXPECT_FALSE(g().rateWindow->node().activeSelf());
    EXPECT_TRUE(gw.platform.openedLinks.empty());
}

namespace {

class KeysLosing : public KeysTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

// The hand's keys hold the navigator and the ring weakly: either may go while a round is on
// (keys pressed or not), and the hand still plays by touch.
TEST_P(KeysLosing, TheHandOutlivesWhatItsKeysServe) {
    Arrange({{1, 2}, {3, 4}, {5, 6}}, {3, 5});
    Press(Key::Right);
    gw.w().sceneRoot().FindDescendant(GetParam())->Destroy();
    gw.Frames(2);
    Press({Key::Right, Key::Enter, Key::Tab, Key::D, Key::Left, Key::Up});
    EXPECT_EQ(gw.BoardTiles(), (std::vector<TilePair>{{3, 5}}))
        << "no focus was shown to play from";
    gw.Tap(gw.HandTilePoint(1));
    ASSERT_TRUE(gw.RunUntil([this] { return Settled(); }));
    EXPECT_EQ(gw.BoardTiles(), (std::vector<TilePair>{{3, 5}, {3, 4}}));
}

INSTANTIATE_TEST_SUITE_P(Parts, KeysLosing, ::testing::Values("FocusRing", "Keyboard"));
