// The bulb on the table, as the player sees it: the tile Hard would play for the player rises
// above the rest of the hand and the mark of its end lights, for two seconds of game time or
// until the player moves; the H key does what the bulb does; at the opponent's turn, under the
// how-to-play pages and after the round the bulb is dimmed and shows nothing; each hint shown
// is counted in the statistics; and asking takes nothing from the match's own chance.
#include "app/GameManager.h"
#include "board/MyPiece.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "round/Hint.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "table/HintView.h"
#include "ui/FocusRing.h"
#include "ui/HowToPlayGame.h"
#include "ui/OptionsWindow.h"
#include "ui/PointerGestures.h"
#include <gtest/gtest.h>

using engine::Key;
using testing_support::GameWorld;

namespace {

constexpr int kFps = 60;

// A table of its own: the player opens a fresh round.
struct HintTable {
    GameWorld gw;
    HintTable() { gw.StartPlayerFirst(); }
    Game& g() { return gw.game(); }
    HintView& Hint() {
        return *gw.w().sceneRoot().FindDescendant("HintBand")->GetComponent<HintView>();
    }
    engine::Node& Bulb() { return *gw.w().sceneRoot().FindDescendant("HintButton"); }
    void TapBulb() { gw.Tap(ui::CentreOf(Bulb())); }
    void Press(Key key, int frames = 1) {
        gw.w().input().QueueKey({key, false});
        gw.Frames(frames);
    }
    // The player's turn on a board of 3-5 with 1-3 on its left: ends 1 and 5.
    void Arrange() {
        gw.SetFirstTile({3, 5});
        g().saves().LayTile({1, 3}, Branch::LEFT).SetAlpha(1);
        gw.SetPlayerHand({{1, 2}, {4, 4}, {5, 6}, {1, 5}, {0, 5}, {2, 2}});
        g().hand().SetPiecesStatus(false);
        g().SetInteractable(true);
        gw.Frames(2);
    }
    // How far each hand tile stands above the lowest of them, in world units.
    std::vector<float> Heights() {
        std::vector<float> ys;
        float low = 1e9f;
        for (int i = 0; i < g().myPiecesContainer->childCount(); ++i) {
            ys.push_back(g().myPiecesContainer->child(i).rect().WorldPosition().y);
            low = std::min(low, ys.back());
        }
        for (float& y : ys) {
            y -= low;
        }
        return ys;
    }
    // The hand tiles standing above the others.
    std::vector<TilePair> Lifted() {
        std::vector<TilePair> up;
        const std::vector<float> h = Heights();
        for (std::size_t i = 0; i < h.size(); ++i) {
            if (h[i] > 1) {
                up.push_back(g().myPiecesContainer->child(static_cast<int>(i))
                                 .GetComponent<MyPiece>()
                                 ->values_);
            }
        }
        return up;
    }
    std::vector<Branch> LitMarks() {
        std::vector<Branch> lit;
        if (g().leftMark->node().activeSelf()) {
            lit.push_back(Branch::LEFT);
        }
        if (g().rightMark->node().activeSelf()) {
            lit.push_back(Branch::RIGHT);
        }
        return lit;
    }
    // Hard's move for the player's seat, as the rules decide it.
    Play Expected() {
        const std::optional<MatchMove> hint = HintFor(g().match());
        EXPECT_TRUE(hint && std::holds_alternative<Play>(*hint));
        return hint ? std::get<Play>(*hint) : Play{};
    }
    TilePair TileOf(const Play& play) {
        return g().Table().hands[0].at(static_cast<std::size_t>(play.handIndex));
    }
    void ExpectShowing(const Play& play) {
        EXPECT_EQ(Lifted(), std::vector<TilePair>{TileOf(play)}) << "that tile, and only it";
        EXPECT_EQ(LitMarks(), std::vector<Branch>{play.end}) << "the mark of its end";
    }
    void ExpectNothingShown() {
        EXPECT_TRUE(Lifted().empty());
        EXPECT_FALSE(Hint().Shown());
    }
    bool Dimmed() { return !Hint().buttonCG->interactable && Hint().buttonCG->alpha < 1; }
};

struct HintOnTableTest : ::testing::Test, HintTable {};

TEST_F(HintOnTableTest, TheBulbLiftsHardsTileAndLightsTheMarkOfItsEnd) {
    Arrange();
    EXPECT_FALSE(Dimmed()) << "the player's turn: the bulb is live";
    const Play play = Expected();
    TapBulb();
    gw.Frames(15); // it has risen
    ExpectShowing(play);
    const float rise = Heights()[static_cast<std::size_t>(play.handIndex)];
    EXPECT_GT(rise, 10.0f) << "it stands clear of the row";
    EXPECT_LT(rise, 0.4f * Game::PIECE_LONG * g().myPiecesContainer->rect().LossyScale().y)
        << "only slightly";
    EXPECT_EQ(g().Table().board.size(), 2u) << "a hint plays nothing";
}

TEST_F(HintOnTableTest, ItShowsForTwoSecondsOfGameTimeAndAskingAgainStartsItOver) {
    Arrange();
    const Play play = Expected();
    TapBulb();
    gw.Frames(kFps * 18 / 10);
    ExpectShowing(play);
    TapBulb(); // again, at 1.8 s
    gw.Frames(kFps);
    ExpectShowing(play); // 2.8 s from the first
    gw.Frames(kFps + 4);
    ExpectNothingShown();
    EXPECT_TRUE(LitMarks().empty());
}

TEST_F(HintOnTableTest, ItStandsStillWhileTheGameIsPaused) {
    Arrange();
    const Play play = Expected();
    TapBulb();
    gw.Frames(30);
    g().OnFocusChanged(false); // the window lost the focus: the game's clock stops
    gw.Frames(3 * kFps);
    g().OnFocusChanged(true);
    EXPECT_EQ(LitMarks(), std::vector<Branch>{play.end}) << "not used up while paused";
}

// Each way the player starts a move puts the hint away at once.
TEST(HintOnTable, ItIsGoneAtOnceWhenThePlayerMoves) {
    struct Move {
        const char* what;
        std::function<void(HintTable&)> make;
        Branch fits; // where the moving tile goes
    };
    const std::vector<Move> moves{
        {"a tap on a tile", [](HintTable& t) { t.gw.Tap(t.gw.HandTilePoint(0)); },
         Branch::LEFT}, // 1-2
        {"a drag",
         [](HintTable& t) {
             t.gw.Press(t.gw.HandTilePoint(2));
             t.gw.Frames(1);
             t.gw.Move(t.gw.HandTilePoint(2) + engine::Vec2{0, 200});
         },
         Branch::RIGHT}, // 5-6
        {"a key's play",
         [](HintTable& t) {
             t.Press(Key::Right);
             t.Press(Key::Enter);
         },
         Branch::LEFT}, // 1-2, the first tile that can be played
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        HintTable t; // a clean table per case
        t.Arrange();
        t.TapBulb();
        t.gw.Frames(15);
        ASSERT_TRUE(t.Hint().Shown());
        m.make(t);
        t.gw.Frames(1);
        EXPECT_FALSE(t.Hint().Shown());
        const std::vector<float> h = t.Heights();
        EXPECT_TRUE(std::all_of(h.begin(), h.end(), [](float y) { return y < 1; }))
            << "no tile stays lifted";
        for (const Branch lit : t.LitMarks()) {
            EXPECT_EQ(lit, m.fits) << "only the moving tile's end is marked";
        }
    }
}

TEST_F(HintOnTableTest, TheHKeyDoesWhatTheBulbDoes) {
    Arrange();
    const Play play = Expected();
    Press(Key::H, 15);
    ExpectShowing(play);
    EXPECT_EQ(g().manager->statistics().values().hintsUsed, 1);
}

// On the keys the focus ring may sit on the risen tile: it rings the tile where it stands.
TEST_F(HintOnTableTest, TheFocusRingFollowsTheRisenTile) {
    Arrange();
    const Play play = Expected();
    const TilePair hinted = TileOf(play);
    Press(Key::Right); // the focus shows
    ui::FocusRing& ring =
        *gw.w().sceneRoot().FindDescendant("FocusRing")->GetComponent<ui::FocusRing>();
    for (int i = 0; i < 8 && ring.Target()->GetComponent<MyPiece>()->values_ != hinted; ++i) {
        Press(Key::Right);
    }
    ASSERT_EQ(ring.Target()->GetComponent<MyPiece>()->values_, hinted);
    Press(Key::H, 15);
    ASSERT_EQ(Lifted(), std::vector<TilePair>{hinted});
    engine::Vec2 tile[4], around[4];
    ring.Target()->rect().WorldCorners(tile);
    ring.rect().WorldCorners(around);
    EXPECT_NEAR((around[0].y + around[1].y) / 2, (tile[0].y + tile[1].y) / 2, 0.5f)
        << "centred on the tile as it stands risen";
}

TEST_F(HintOnTableTest, EachHintShownIsCountedInTheStatistics) {
    Arrange();
    const int before = gw.records.GetInt(Statistics::kHintsUsed, 0);
    TapBulb();
    gw.Frames(3);
    Press(Key::H, 3);
    EXPECT_EQ(g().manager->statistics().values().hintsUsed, 2);
    EXPECT_EQ(gw.records.GetInt(Statistics::kHintsUsed, -1), before + 2) << "saved";
    EXPECT_EQ(gw.records.GetInt("classic_normal.hints_used", -1), 2);
}

TEST_F(HintOnTableTest, TheStockRisesWhenTheHintIsTheDraw) {
    gw.OpenStockForPlayer({3, 5}, {{0, 0}}, {{6, 6}, {0, 1}}, {{1, 1}, {2, 2}, {4, 4}, {5, 6}});
    std::vector<float> rest;
    for (const RemainingPiece* tile : g().remainingPieces_) {
        rest.push_back(tile->node().rect().WorldPosition().y);
    }
    TapBulb();
    gw.Frames(15);
    ASSERT_TRUE(Hint().Shown());
    EXPECT_TRUE(std::holds_alternative<Draw>(*Hint().shown()));
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_GT(g().remainingPieces_[i]->node().rect().WorldPosition().y, rest[i] + 5) << i;
    }
    gw.Tap(ui::CentreOf(g().remainingPieces_[1]->node()));
    gw.Frames(2);
    EXPECT_FALSE(Hint().Shown()) << "the draw is made";
}

TEST(HintOnTable, NoHintAtTheOpponentsTurnUnderTheHowToPlayPagesOrAfterTheRound) {
    struct Case {
        const char* what;
        std::function<void(HintTable&)> setUp;
    };
    const std::vector<Case> cases{
        {"the opponent's turn",
         [](HintTable& t) {
             t.Arrange();
             t.gw.SetOpponentHand({{6, 6}, {6, 5}, {1, 1}});
             t.g().hand().PlayTile({1, 2}, Branch::LEFT);
             t.gw.RunUntil([&] { return t.g().Table().turn == Player::IA; }, 120);
             t.gw.Frames(2);
         }},
        {"the how-to-play pages",
         [](HintTable& t) {
             t.Arrange();
             t.Press(Key::Escape, 20);
             t.g().optionsWindow->PressHowToPlayButton();
             t.gw.Frames(20);
             ASSERT_TRUE(t.g().optionsWindow->howToPlayWindow->node().activeSelf());
         }},
        {"the round's end",
         [](HintTable& t) {
             t.Arrange();
             t.g().SetInteractable(false);
             t.g().roundEnd().EndRound();
             t.gw.Frames(30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HintTable t;
        c.setUp(t);
        EXPECT_TRUE(t.Dimmed());
        t.TapBulb();
        t.Press(Key::H, 15);
        t.ExpectNothingShown();
        EXPECT_EQ(t.g().manager->statistics().values().hintsUsed, 0);
    }
}

TEST_F(HintOnTableTest, AskingTakesNothingFromTheMatchsOwnChance) {
    Arrange();
    engine::IntRandom untouched = gw.random;
    Press(Key::H, 3);
    ASSERT_TRUE(Hint().Shown());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gw.random.Range(0, 1 << 30), untouched.Range(0, 1 << 30));
    }
}

} // namespace
