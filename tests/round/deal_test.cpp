// The generated set, the deal, who opens and the enabled hand tiles after the deal.
#include "app/GameManager.h"
#include "board/MyPiece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/PointerGestures.h"
#include <gtest/gtest.h>
#include <set>

using testing_support::Deck;
using testing_support::GameWorld;

namespace {

// The deck as it was dealt: the player's hand, the opponent's, then the stock.
std::vector<TilePair> Dealt(const Game& g) {
    // Returns a copy, so a test can keep one deal and compare it with the next. The order gives
    // fixed offsets: 0 to 6 the player, 7 to 13 the opponent, 14 to 27 the stock.
    const RoundState& r = g.Table();
    std::vector<TilePair> deck = r.hands[0];
    deck.insert(deck.end(), r.hands[1].begin(), r.hands[1].end());
    for (const StockTile& slot : r.stock) {
        deck.push_back(slot.tile);
    }
    return deck;
}

// The order within a pair matters to the count: with {0,1} and {1,0} both allowed, the set would
// hold one tile twice and still reach 28. The last three checks pin the generator's order, 0-0 to
// 0-6 first and 6-6 last.
TEST(Deal, TheDeckIsTheWholeSetEachPairLowerFirstAsGenerated) {
    GameWorld gw(3);
    gw.Start();
    Game& g = gw.game();
    const std::vector<TilePair> dealt = Dealt(g);
    ASSERT_EQ(dealt.size(), 28u);
    std::set<TilePair> seen(dealt.begin(), dealt.end());
    EXPECT_EQ(seen.size(), 28u);
    int doubles = 0;
    for (const TilePair& t : dealt) {
        EXPECT_LE(t[0], t[1]);
        doubles += t[0] == t[1] ? 1 : 0;
    }
    EXPECT_EQ(doubles, 7);
    const std::vector<TilePair> generated = DoubleSixSet();
    EXPECT_EQ(generated.front(), (TilePair{0, 0}));
    EXPECT_EQ(generated[6], (TilePair{0, 6}));
    EXPECT_EQ(generated.back(), (TilePair{6, 6}));
}

TEST(Deal, FillsBothHandsTheCopiesAndTheStockInDeckOrder) {
    GameWorld gw;
    const auto deck = Deck({{6, 6}, {0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {0, 3}},
                           {{5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5}, {4, 4}});
    // The bytes must be queued before Start, whose shuffle reads them; that is how a test chooses
    // the deal.
    gw.bytes.Push(testing_support::BytesForDeck(deck));
    gw.Start();
    Game& g = gw.game();
    EXPECT_EQ(Dealt(g), deck);
    EXPECT_EQ(gw.PlayerHand(), std::vector<TilePair>(deck.begin(), deck.begin() + 7));
    EXPECT_EQ(gw.OpponentHand(), std::vector<TilePair>(deck.begin() + 7, deck.begin() + 14));
    EXPECT_EQ(gw.OpponentCopies(), gw.OpponentHand());
    ASSERT_EQ(g.remainingPieces_.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) {
        // The two hands take the first 14 tiles, so stock piece 0 is deck[14] and piece 13 is
        // deck[27].
        EXPECT_EQ(g.remainingPieces_[i]->values_, deck[14 + i]);
        EXPECT_FALSE(g.remainingPieces_[i]->alreadyUsed);
    }
    EXPECT_EQ(HandSize(g.Table(), Player::PLAYER), 7);
    EXPECT_EQ(HandSize(g.Table(), Player::IA), 7);
    EXPECT_EQ(StockLeft(g.Table()), 14);
    EXPECT_EQ(g.Table().turn, Player::PLAYER) << "the player holds 6-6";
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(gw.HandTile(i).CG->alpha, 1.0f) << "the empty board takes every tile";
        EXPECT_TRUE(ui::IsLive(&gw.HandTile(i).node())) << "the hand takes a touch: " << i;
    }
}

TEST(Deal, EveryRoundDealsAFreshShuffle) {
    GameWorld gw(11);
    gw.Start();
    const auto first = Dealt(gw.game());
    gw.game().roundEnd().PressRestartButton();
    // The restart deals during the frames that follow, so the table is read only after them.
    gw.Frames(2);
    EXPECT_NE(Dealt(gw.game()), first);
    EXPECT_EQ(gw.PlayerHand().size(), 7u);
}

} // namespace

namespace {

// Keeps one list per kind of event: order is kept within a kind, but not between a turn and a
// play.
struct Recorder : RoundEvents {
    std::vector<RoundStartEvent> starts;
    std::vector<Player> turns, landed;
    std::vector<PlayEvent> plays;
    void OnRoundStart(const RoundStartEvent& e) override { starts.push_back(e); }
    void OnTurn(Player p) override { turns.push_back(p); }
    void OnPlay(const PlayEvent& e) override { plays.push_back(e); }
    void OnLanded(Player p) override { landed.push_back(p); }
};

TEST(Events, TheListenerHearsTheDealTheTurnsThePlayAndTheLanding) {
    GameWorld gw;
    Recorder recorder;
    const auto deck = Deck({{6, 6}}, {});
    gw.bytes.Push(testing_support::BytesForDeck(deck));
    gw.Start();
    // Set after Start, so the opening deal goes unheard and the restart's deal is the one start
    // recorded.
    GameManager::Instance->roundEvents = &recorder;
    gw.game().roundEnd().PressRestartButton();
    // Queued again for the restarted round, before the frames that deal it, so the player holds
    // 6-6 at hand index 0 and opens.
    gw.bytes.Push(testing_support::BytesForDeck(deck));
    gw.Frames(2);
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_TRUE(recorder.starts[0].newMatch);
    EXPECT_EQ(recorder.starts[0].stock.size(), 14u);
    EXPECT_EQ(recorder.turns, std::vector<Player>{Player::PLAYER});
    gw.Tap(gw.HandTilePoint(0), 2);
    ASSERT_EQ(recorder.plays.size(), 1u);
    EXPECT_EQ(recorder.plays[0].tile, (TilePair{6, 6}));
    EXPECT_EQ(recorder.plays[0].handIndex, 0);
    EXPECT_EQ(recorder.plays[0].branch, Branch::FIRST);
    // A lone 6-6 leaves a six open on both sides.
    EXPECT_EQ(recorder.plays[0].ends, (std::array<int32_t, 2>{6, 6}));
    // The play is reported with the tap, the landing only later, so the test waits for it
    // separately.
    gw.RunUntil([&] { return !recorder.landed.empty(); }, 60);
    EXPECT_EQ(recorder.landed, std::vector<Player>{Player::PLAYER});
    // The recorder was declared after gw and is destroyed first, so the pointer is cleared while
    // both still exist.
    GameManager::Instance->roundEvents = nullptr;
}

} // namespace
