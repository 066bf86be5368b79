// The points of an All Fives play as the table shows them: "+N" rising by the end the tile
// went on, a chime, and the score strip at the match's totals; nothing for a play that scores
// nothing, nor in the Draw game.
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/EndRoundWindow.h"
#include "board/LocalText.h"
#include "board/Piece.h"
#include "board/PlayPointsTag.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <algorithm>
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

struct PointsFixture {
    GameWorld gw;
    Game& g() { return gw.game(); }
    PlayPointsTag& Tag() { return *g().playPointsTag; }
    // The player's turn on a board of `first` alone, with these hands and no stock.
    void Arrange(const TilePair& first, const std::vector<TilePair>& mine) {
        gw.SetFirstTile(first);
        gw.SetPlayerHand(mine);
        gw.SetOpponentHand({{1, 4}, {6, 6}}); // the 1 keeps the round going
        gw.SetStock({});
        g().GiveTurn(Player::PLAYER);
        g().hand().SetPiecesStatus(false);
        g().SetInteractable(true);
        gw.Frames(2);
    }
    int Chimes() {
        int n = 0;
        for (const engine::AudioSource* channel : GameManager::Instance->audio()->fxSources_) {
            n += channel->clip == GameManager::Instance->scoreClip && channel->IsPlaying() ? 1 : 0;
        }
        return n;
    }
};

struct QuietCase {
    const char* what;
    GameMode mode;
    TilePair first;
};

void PrintTo(const QuietCase& c, std::ostream* os) {
    *os << c.what;
}

class QuietPlay : public PointsFixture, public ::testing::TestWithParam<QuietCase> {};

} // namespace

// The player lays [5,1] on the board's 5: in All Fives on [3,5] the ends count 4; in the Draw
// game on [5,5] they would count 10, which only All Fives scores.
TEST_P(QuietPlay, ShowsNoPointsAndSoundsNoChime) {
    const QuietCase& c = GetParam();
    gw.StartPlayerFirst(false, c.mode);
    ASSERT_NE(g().playPointsTag, nullptr);
    Arrange(c.first, {{5, 1}, {2, 2}});
    const auto totals = g().Table().totals;
    gw.Tap(gw.HandTilePoint(0), 3);
    ASSERT_TRUE(g().TileInFlight());
    ASSERT_TRUE(gw.RunUntil([&] { return !g().TileInFlight(); }, 200));
    EXPECT_EQ(g().Table().board.size(), 2u) << "the tile was laid";
    EXPECT_FALSE(Tag().IsShown());
    EXPECT_EQ(Chimes(), 0);
    EXPECT_EQ(g().Table().totals, totals);
}

INSTANTIATE_TEST_SUITE_P(
    PlayPoints, QuietPlay,
    ::testing::Values(QuietCase{"AllFivesCountingFour", GameMode::FIVES, {3, 5}},
                      QuietCase{"DrawGameCountingTen", GameMode::CLASSIC, {5, 5}}));

// A play that scored 10 by laying [5,0] on [5,5]: once it has landed the tag reads "+10" just
// above the tile, at the board's right end, rises as it fades, and is gone after its second.
TEST(PlayPoints, AScoringPlayShowsItsPointsByTheTileAndChimes) {
    PointsFixture f;
    f.gw.StartPlayerFirst(false, GameMode::FIVES);
    f.Arrange({5, 5}, {{1, 2}});
    Piece& laid = f.g().saves().LayTile({5, 0}, Branch::RIGHT);
    laid.SetAlpha(1);
    f.gw.Frames(2); // the board fits itself round the new tile
    f.g().playScore().Note({Player::PLAYER, 0, {5, 0}, Branch::RIGHT, {5, 0}, 10});
    EXPECT_FALSE(f.Tag().IsShown()) << "not before the tile lands";
    f.g().playScore().Landed({});
    ASSERT_TRUE(f.Tag().IsShown());
    EXPECT_EQ(f.Tag().label->text, "+10");
    EXPECT_EQ(f.Chimes(), 1);

    const engine::Vec3 tile = laid.rect().WorldPosition();
    engine::Vec2 corners[4];
    laid.rect().WorldCorners(corners);
    const float top = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const engine::Vec3 first = f.g()
                                   .piecesContainer->child(f.g().piecesContainer->childCount() - 2)
                                   .rect()
                                   .WorldPosition();
    const engine::Vec3 start = f.Tag().rect().WorldPosition();
    EXPECT_NEAR(start.x, tile.x, 1.0f) << "over the tile just laid";
    EXPECT_GT(start.y, top) << "from just above it";
    EXPECT_GT(tile.x, first.x) << "which is the board's right end";

    f.gw.Frames(30);
    ASSERT_TRUE(f.Tag().IsShown());
    EXPECT_GT(f.Tag().rect().WorldPosition().y, start.y) << "it rises";
    f.gw.Frames(60);
    EXPECT_FALSE(f.Tag().IsShown()) << "and is gone after its rise";
}

// The player lays [5,0] on [5,5]: the double across the left end and the 0 count 10.
TEST(PlayPoints, ARealScoringPlayShowsItsPointsOnceItLands) {
    PointsFixture f;
    f.gw.StartPlayerFirst(false, GameMode::FIVES);
    f.Arrange({5, 5}, {{5, 0}, {0, 1}}); // the [0,1] keeps the round going
    f.gw.Tap(f.gw.HandTilePoint(0), 3);
    ASSERT_TRUE(f.g().TileInFlight());
    EXPECT_FALSE(f.Tag().IsShown()) << "not while the tile flies";
    ASSERT_TRUE(f.gw.RunUntil([&] { return !f.g().TileInFlight(); }, 200));
    ASSERT_TRUE(f.Tag().IsShown());
    EXPECT_EQ(f.Tag().label->text, "+10");
    EXPECT_EQ(f.Chimes(), 1);
    EXPECT_EQ(f.g().Table().totals[0], 10);
    EXPECT_EQ(f.g().myScoreText->text, LocalLabelled("myScore", "10"));
}

// The strip shows the match's totals as the play left them: where the same move ended the round,
// without the round's end, which the end-of-round window shows.
TEST(PlayPoints, TheStripShowsTheTotalsThePlayLeft) {
    PointsFixture f;
    f.gw.StartPlayerFirst(false, GameMode::FIVES);
    f.Arrange({5, 5}, {{1, 2}});
    f.g().saves().SetStanding(1, {35, 5});
    f.g().saves().LayTile({5, 0}, Branch::RIGHT);
    RoundScored end;
    end.myPoints = 15;
    f.g().playScore().Note({Player::PLAYER, 0, {5, 0}, Branch::RIGHT, {5, 0}, 10});
    f.g().playScore().Landed({end});
    EXPECT_EQ(f.g().myScoreText->text, LocalLabelled("myScore", "20"));
    EXPECT_EQ(f.g().opponentScoreText->text, LocalLabelled("rivalScore", "5"));

    struct Case {
        std::vector<MatchEvent> next;
        std::array<int32_t, 2> shown;
    };
    RoundScored theirs;
    theirs.oppPoints = 5;
    for (const Case& c : {Case{{}, {35, 5}}, Case{{TurnTo{}}, {35, 5}}, Case{{end}, {20, 5}},
                          Case{{theirs, MatchEnded{}}, {35, 0}}}) {
        EXPECT_EQ(PlayScoreView::TotalsAfterPlay({35, 5}, c.next), c.shown);
    }
}

// The end-of-round window of an All Fives round: under each side's totals, the pips left in its
// hand and what the round's end gave it; the games scored on tiles show neither.
TEST(PlayPoints, TheRoundsEndShowsThePipsAndTheEndsPointsInAllFivesOnly) {
    for (const GameMode mode : {GameMode::FIVES, GameMode::CLASSIC, GameMode::BLOCKED}) {
        SCOPED_TRACE(static_cast<int>(mode));
        PointsFixture f;
        f.gw.StartPlayerFirst(false, mode);
        RoundScored score;
        score.myCount = 1;
        score.oppCount = 3;
        score.totals = {40, 25};
        score.playerWins = true;
        score.myPips = 2;
        score.oppPips = 13;
        score.myPoints = 15;
        f.g().roundEnd().PresentRoundEnd(score);
        f.gw.Frames(30);
        ASSERT_TRUE(f.g().endRoundWindow->activeInHierarchy());
        EndRoundWindow& panel = *f.g().endRoundScores;
        const bool fives = mode == GameMode::FIVES;
        for (const engine::Label* label : {panel.playerPips, panel.opponentPips,
                                           panel.playerEndPoints, panel.opponentEndPoints}) {
            EXPECT_EQ(label->node().activeInHierarchy(), fives) << label->node().name();
        }
        EXPECT_EQ(panel.playerTotalScore->text, LocalLabelled("total", "40"));
        if (fives) {
            EXPECT_EQ(panel.playerPips->text, LocalLabelled("pipsLeft", "2"));
            EXPECT_EQ(panel.opponentPips->text, LocalLabelled("pipsLeft", "13"));
            EXPECT_EQ(panel.playerEndPoints->text, LocalLabelled("endPoints", "+15"));
            EXPECT_EQ(panel.opponentEndPoints->text, LocalLabelled("endPoints", "0"));
            EXPECT_EQ(panel.opponentPips->text, "Pips left: 13");
            EXPECT_EQ(panel.playerEndPoints->text, "Round's end: +15");
        } else {
            const std::size_t left = f.g().live().round().hands[1].size();
            EXPECT_EQ(panel.playerRoundScore->text, std::to_string(left))
                << "the opponent's tiles left, as the match holds them";
        }
    }
}

// By a tile at the board's edge the tag is still whole on screen: held inside the band it
// rises in, at the height it would have had.
TEST(PlayPoints, ByATileAtTheEdgeTheTagStaysWholeOnScreen) {
    PointsFixture f;
    f.gw.StartPlayerFirst(false, GameMode::FIVES);
    const engine::Node& band = *f.Tag().node().parent();
    const auto across = [](const engine::RectTransform& r) {
        engine::Vec2 corners[4];
        r.WorldCorners(corners);
        const auto [low, high] =
            std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        return std::pair{low, high};
    };
    const auto [left, right] = across(band.rect());
    for (const float x : {left, right}) {
        SCOPED_TRACE(x);
        f.Tag().Show(5, {x, 0, 0});
        const auto [tagLeft, tagRight] = across(f.Tag().rect());
        EXPECT_GE(tagLeft, left - 0.5f);
        EXPECT_LE(tagRight, right + 0.5f);
        EXPECT_GT(f.Tag().rect().WorldPosition().y, 0) << "above the point it rises from";
    }
}
