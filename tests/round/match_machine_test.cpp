// The match as a value machine, without a scene: the moves the rules refuse and why, the turn
// after a play, a draw and a pass, blocked rounds, scoring and the match's end at each length,
// what the opponent is told and asked, the deal and the opponent's pick from the strong bytes,
// and a saved match written, read back and continued, an older file's too.
#include "round/Match.h"
#include "round/MatchFile.h"
#include "round/NormalOpponent.h"
#include "round/Shuffle.h"
#include "support/SavedMatches.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>

// Readable failures: each event as the names of its fields would say it.
namespace {
const char* Side(Player p) {
    return p == Player::PLAYER ? "PLAYER" : "IA";
}
} // namespace
// The PrintTo overloads for match events stand outside the unnamed namespace because gtest finds
// them by argument-dependent lookup, which does not reach into an unnamed namespace nested in the
// type's own. Moved inside, they would compile but failures would print raw bytes.
void PrintTo(const Played& e, std::ostream* os) {
    *os << Side(e.side) << " played " << e.tile[0] << "-" << e.tile[1] << " from " << e.handIndex
        << " at " << static_cast<int>(e.branch) << ", ends " << e.ends[0] << "," << e.ends[1];
}
void PrintTo(const Drew& e, std::ostream* os) {
    *os << Side(e.side) << " drew slot " << e.stockIndex << " (" << e.tile[0] << "-" << e.tile[1]
        << ")";
}
void PrintTo(const Passed& e, std::ostream* os) {
    *os << Side(e.side) << " passed";
}
void PrintTo(const TurnTo& e, std::ostream* os) {
    *os << "turn to " << Side(e.side) << ", due " << static_cast<int>(e.due);
}
// The two counts are tiles left in the hands, the player's first, and totals[0] is the player's
// total.
void PrintTo(const RoundScored& e, std::ostream* os) {
    *os << "scored " << e.myCount << "/" << e.oppCount << ", totals " << e.totals[0] << "-"
        << e.totals[1] << (e.playerWins ? ", player wins" : ", opponent wins")
        << (e.blocked ? ", blocked" : "") << (e.matchOver ? ", match over" : "");
}
void PrintTo(const MatchEnded& e, std::ostream* os) {
    *os << "match won by " << Side(e.winner);
}

namespace {

constexpr auto C = GameMode::CLASSIC;
constexpr auto B = GameMode::BLOCKED;
constexpr auto P = Player::PLAYER;
constexpr auto I = Player::IA;
using Events = std::vector<MatchEvent>;

// A round by hand: `first` on the board (none: the empty board), both hands, the stock in deal
// order, and whose turn it is.
struct Position {
    // The constructor takes what differs most between cases; totals, target and level have no
    // parameter and are set on the object afterwards. A case that names the side to move has to
    // spell out stock and mode too, as in {k35, {kFits}, {kFits}, {}, C, I}.
    Position(std::vector<TilePair> laid, std::vector<TilePair> player,
             std::vector<TilePair> opponent, std::vector<StockTile> slots = {}, GameMode rules = C,
             Player toMove = P)
        : board(std::move(laid)), mine(std::move(player)), theirs(std::move(opponent)),
          stock(std::move(slots)), mode(rules), turn(toMove) {}
    std::vector<TilePair> board; // the first tile, then tiles laid on the left
    std::vector<TilePair> mine, theirs;
    std::vector<StockTile> stock;
    GameMode mode = C;
    Player turn = P;
    std::array<int32_t, 2> totals{0, 0};
    int target = 100;
    OpponentLevel level = OpponentLevel::NORMAL;
};

// Writes the position out as a saved match, so a test starts in the middle of a round without a
// deal. The player's hand goes to index 0 and the opponent's to index 1, the same order as in
// totals.
SavedMatch Saved(const Position& s) {
    SavedMatch m;
    RoundState& r = m.round;
    r.mode = s.mode;
    r.totals = s.totals;
    r.hands = {s.mine, s.theirs};
    r.stock = s.stock;
    r.turn = s.turn;
    for (const TilePair& t : s.board) {
        // The board is laid through the rules rather than copied, because nothing else here sets
        // the open ends. Board::empty is true just for the first tile, so later tiles must be
        // listed in an order in which each fits the left end.
        Lay(r, t, r.board.empty() ? Branch::FIRST : Branch::LEFT);
    }
    // Has to follow the loop, since the places are worked out from the finished board.
    m.places = BoardPlaces(r.board);
    m.target = s.target;
    m.level = s.level;
    return m;
}

// Goes through Resume, the same way a match from a file comes back, so these tests also depend on
// Resume keeping hands, stock, turn and rules intact.
Match At(const Position& s) {
    return Match::Resume(Saved(s));
}

// `drawn` slots drawn already, then the undrawn tiles.
std::vector<StockTile> Stock(const std::vector<TilePair>& undrawn, int drawn = 0) {
    // Drawn slots stay in the list and keep their numbers, so undrawn tiles start at index
    // `drawn`. Stock({{4, 4}}, 1) has 4-4 in slot 1: Draw{1} takes it and Draw{0} is refused. The
    // 6-6 in the drawn slots is a filler.
    std::vector<StockTile> stock(static_cast<std::size_t>(drawn), StockTile{{6, 6}, true});
    for (const TilePair& t : undrawn) {
        stock.push_back({t, false});
    }
    return stock;
}

// The board shows 3 and 5.
const std::vector<TilePair> k35{{3, 5}};
// On ends 3 and 5, kFits goes on the left and leaves 1 open. The two misfits hold neither 3 nor 5,
// nor 1, so they stay unplayable after kFits is laid, which the blocked and passing cases rely on.
const TilePair kFits{3, 1}, kMisfit{0, 2}, kAlsoMisfit{6, 6};

// `side` is who submits the move, which may differ from the side whose turn the setup gives; the
// out-of-turn cases are made that way.
struct RefusalCase {
    const char* name;
    Position setup;
    Player side;
    MatchMove move;
    Refusal why;
};

// Inside the unnamed namespace because RefusalCase is declared there, so lookup by argument finds
// it. It is what puts the readable name in the output, as the test names are just numbers.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class Refusing : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusing, NamesWhyAndChangesNothing) {
    const RefusalCase& c = GetParam();
    Match m = At(c.setup);
    // The whole saved form is compared, not a few fields, so a refused move that touched a hand,
    // the stock, the turn, the totals or the opponent's memory would show up.
    const SavedMatch before = m.Saved();
    const MoveResult result = m.Submit(c.side, c.move);
    EXPECT_EQ(result.refusal, c.why);
    EXPECT_TRUE(result.events.empty());
    EXPECT_FALSE(RefusalText(result.refusal).empty());
    EXPECT_EQ(m.Saved(), before) << "a refused move is never applied";
}

// Some cases fix which reason wins when two apply: with three drawn slots and none left, Draw{0}
// gives STOCK_EMPTY, not NO_SUCH_SLOT. 3-5 fits both ends of the board, yet BOTH is refused
// because a play must name one. 5-1 on the left is refused though it would fit the right. Tests
// are named by index because gtest allows no spaces in a parameter name.
INSTANTIATE_TEST_SUITE_P(
    Moves, Refusing,
    ::testing::Values(
        RefusalCase{"a tile that fits neither end",
                    {k35, {kMisfit, kFits}, {kFits}},
                    P,
                    Play::At(0, Branch::LEFT),
                    Refusal::DOES_NOT_FIT},
        RefusalCase{"a tile on the end it does not fit",
                    {k35, {{5, 1}}, {kFits}},
                    P,
                    Play::At(0, Branch::LEFT),
                    Refusal::DOES_NOT_FIT},
        RefusalCase{"the opponent out of its turn",
                    {k35, {kFits}, {kFits}},
                    I,
                    Play::At(0, Branch::LEFT),
                    Refusal::NOT_YOUR_TURN},
        RefusalCase{"the player out of its turn",
                    {k35, {kFits}, {kFits}, {}, C, I},
                    P,
                    Play::At(0, Branch::LEFT),
                    Refusal::NOT_YOUR_TURN},
        RefusalCase{"a place outside the hand",
                    {k35, {kFits}, {kFits}},
                    P,
                    Play::At(1, Branch::LEFT),
                    Refusal::NO_SUCH_TILE},
        RefusalCase{"a tile the hand does not hold",
                    {k35, {kFits}, {{3, 6}}},
                    P,
                    Play::Of({3, 6}, Branch::LEFT),
                    Refusal::NO_SUCH_TILE},
        RefusalCase{"FIRST on a board laid already",
                    {k35, {kFits}, {kFits}},
                    P,
                    Play::At(0, Branch::FIRST),
                    Refusal::NOT_AN_END},
        RefusalCase{"an end on the empty board",
                    {{}, {kFits}, {kMisfit}},
                    P,
                    Play::At(0, Branch::LEFT),
                    Refusal::NOT_AN_END},
        RefusalCase{"BOTH is no end",
                    {k35, {{3, 5}}, {kFits}},
                    P,
                    Play::At(0, Branch::BOTH),
                    Refusal::NOT_AN_END},
        RefusalCase{"drawing with stock left and a tile that fits",
                    {k35, {kMisfit, kFits}, {kFits}, Stock({{4, 4}})},
                    P,
                    Draw{0},
                    Refusal::CAN_PLAY},
        RefusalCase{"drawing in the Block game",
                    {k35, {kMisfit}, {kFits}, Stock({{4, 4}}), B},
                    P,
                    Draw{0},
                    Refusal::NO_DRAWING},
        RefusalCase{"drawing from an empty stock",
                    {k35, {kMisfit}, {kFits}, Stock({}, 3)},
                    P,
                    Draw{0},
                    Refusal::STOCK_EMPTY},
        RefusalCase{"drawing a slot drawn already",
                    {k35, {kMisfit}, {kFits}, Stock({{4, 4}}, 1)},
                    P,
                    Draw{0},
                    Refusal::NO_SUCH_SLOT},
        RefusalCase{"drawing a slot the stock does not have",
                    {k35, {kMisfit}, {kFits}, Stock({{4, 4}})},
                    P,
                    Draw{1},
                    Refusal::NO_SUCH_SLOT},
        RefusalCase{
            "passing with a tile that fits", {k35, {kFits}, {kFits}}, P, Pass{}, Refusal::CAN_PLAY},
        RefusalCase{"passing with stock to draw",
                    {k35, {kMisfit}, {kFits}, Stock({{4, 4}})},
                    P,
                    Pass{},
                    Refusal::MUST_DRAW},
        RefusalCase{"the opponent's draw with a tile that fits",
                    {k35, {kFits}, {kFits}, Stock({{4, 4}}), C, I},
                    I,
                    Draw{0},
                    Refusal::CAN_PLAY}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Refusing, EveryMoveOnceTheRoundIsScored) {
    // The player holds one tile, so this play empties the hand and ends the round. The opponent
    // still holds 3-1 and 0-2, so a hand that could go on is no exception to the refusal.
    Match m = At({k35, {kFits}, {kFits, kMisfit}});
    ASSERT_TRUE(m.Submit(P, Play::At(0, Branch::LEFT)).ok());
    ASSERT_TRUE(m.roundOver());
    for (const MatchMove& move :
         {MatchMove{Play::At(0, Branch::LEFT)}, MatchMove{Draw{0}}, MatchMove{Pass{}}}) {
        // ROUND_OVER must come before the other checks: with no stock at all, Draw{0} would have
        // its own reason to be refused.
        EXPECT_EQ(m.Submit(I, move).refusal, Refusal::ROUND_OVER);
    }
    EXPECT_EQ(m.due(), Due::NOTHING);
}

// One move after another, each with the events it must give.
struct Step {
    Player side;
    MatchMove move;
    Events events;
};

// The steps run on one match, so a place in the hand counts the changes of earlier steps. A drawn
// tile goes to the end: a hand of 0-2 that draws 4-4 and 5-6 plays the 5-6 from place 2.
struct HandOverCase {
    const char* name;
    Position setup;
    std::vector<Step> steps;
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
    *os << c.name;
}

class HandingOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandingOver, EachMoveSaysWhoIsToMoveNextAndWhat) {
    const HandOverCase& c = GetParam();
    Match m = At(c.setup);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        const MoveResult result = m.Submit(step.side, step.move);
        // Stops the test on a refusal, because a refused move gives no events and back() below
        // needs at least one.
        ASSERT_TRUE(result.ok()) << "step " << i << ": " << RefusalText(result.refusal);
        EXPECT_EQ(result.events, step.events) << "step " << i;
        // An accepted move ends its events with TurnTo unless it ended the round, so a missing
        // TurnTo must agree with roundOver(). Where there is one, the match's own turn and due
        // have to say the same as the event.
        const auto* turn = std::get_if<TurnTo>(&result.events.back());
        EXPECT_EQ(m.roundOver(), turn == nullptr);
        if (turn != nullptr) {
            EXPECT_EQ(m.turn(), turn->side);
            EXPECT_EQ(m.due(), turn->due);
        }
    }
}

// The 3 joins the 3 and turns the 1 outwards; the right end keeps its 5.
const Ends kLeftOne{1, 5}; // kFits laid on the left of 3-5

// The scores show that tiles are counted, not pips: 5-6, 0-2 and 6-6 left in the opponent's hand
// give the player 3, not 25. In a blocked round each side gains the rival's count, so 1 and 3
// tiles left become totals 3-1. Play::Of finds a tile either way round, {1, 3} matching 3-1, and
// the event reports it as the hand holds it. In the Block game a side passes even with 4-4 still
// in the stock.
INSTANTIATE_TEST_SUITE_P(
    Moves, HandingOver,
    ::testing::Values(
        HandOverCase{"a play, and the other side can answer",
                     {k35, {kFits, kMisfit}, {{5, 6}}},
                     {{P,
                       Play::At(0, Branch::LEFT),
                       {Played{P, 0, kFits, Branch::LEFT, kLeftOne}, TurnTo{I, Due::PLAY}}}}},
        HandOverCase{"a play by tile, the other side draws though the player could go on",
                     {k35, {kMisfit, kFits, {5, 1}}, {kAlsoMisfit}, Stock({{4, 4}})},
                     {{P,
                       Play::Of({1, 3}, Branch::LEFT),
                       {Played{P, 1, kFits, Branch::LEFT, kLeftOne}, TurnTo{I, Due::DRAW}}}}},
        HandOverCase{"a play in the Block game, the other side passes, the player goes on",
                     {k35, {kFits, {5, 2}}, {kAlsoMisfit}, Stock({{4, 4}}), B},
                     {{P,
                       Play::At(0, Branch::LEFT),
                       {Played{P, 0, kFits, Branch::LEFT, kLeftOne}, TurnTo{I, Due::PASS}}},
                      {I, Pass{}, {Passed{I, kLeftOne}, TurnTo{P, Due::PLAY}}}}},
        HandOverCase{"the last tile ends the round though the other side could play",
                     {k35, {kFits}, {{5, 6}, kMisfit, kAlsoMisfit}},
                     {{P,
                       Play::At(0, Branch::LEFT),
                       {Played{P, 0, kFits, Branch::LEFT, kLeftOne},
                        RoundScored{0, 3, {3, 0}, true, false, false}}}}},
        HandOverCase{"a play that leaves nobody a tile to play blocks the round",
                     {k35, {kFits, kMisfit, kAlsoMisfit}, {{4, 4}, {4, 6}}, Stock({}, 2)},
                     {{P,
                       Play::At(0, Branch::LEFT),
                       {Played{P, 0, kFits, Branch::LEFT, kLeftOne},
                        RoundScored{2, 2, {2, 2}, true, true, false}}}}},
        HandOverCase{"draws until one fits, then the drawer plays it",
                     {k35, {kMisfit}, {kFits}, Stock({{4, 4}, {5, 6}, {0, 0}}), C},
                     {{P, Draw{0}, {Drew{P, 0, {4, 4}, {3, 5}}, TurnTo{P, Due::DRAW}}},
                      {P, Draw{1}, {Drew{P, 1, {5, 6}, {3, 5}}, TurnTo{P, Due::PLAY}}},
                      {P,
                       Play::At(2, Branch::RIGHT),
                       {Played{P, 2, {5, 6}, Branch::RIGHT, {3, 6}}, TurnTo{I, Due::PLAY}}}}},
        HandOverCase{"the last stock tile does not fit: the drawer passes",
                     {k35, {kMisfit}, {kFits}, Stock({{4, 4}}, 1), C, P},
                     {{P, Draw{1}, {Drew{P, 1, {4, 4}, {3, 5}}, TurnTo{P, Due::PASS}}},
                      {P, Pass{}, {Passed{P, {3, 5}}, TurnTo{I, Due::PLAY}}}}},
        HandOverCase{
            "the last stock tile fits nobody: a blocked round",
            {k35, {kMisfit}, {kAlsoMisfit, {1, 1}}, Stock({{4, 4}}, 1), C, I},
            {{I,
              Draw{1},
              {Drew{I, 1, {4, 4}, {3, 5}}, RoundScored{1, 3, {3, 1}, true, true, false}}}}},
        HandOverCase{"the opponent opens the empty board",
                     {{}, {kMisfit}, {{2, 6}, kAlsoMisfit}, {}, C, I},
                     {{I,
                       Play::At(1, Branch::FIRST),
                       {Played{I, 1, kAlsoMisfit, Branch::FIRST, {6, 6}}, TurnTo{P, Due::PASS}}},
                      {P, Pass{}, {Passed{P, {6, 6}}, TurnTo{I, Due::PLAY}}}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// `before` holds the totals ahead of the round, the player's first, and `over` says whether the
// score of this one round must end the match.
struct EndCase {
    int target;
    std::array<int32_t, 2> before;
    int oppLeft; // the player goes out; the opponent keeps this many
    bool over;
};

class MatchLength : public ::testing::TestWithParam<EndCase> {};

// The player goes out; the match ends once a total reaches the target with the totals apart,
// and only then: a continued deal is refused, a new match starts from round 1.
TEST_P(MatchLength, EndsAtItsOwnTarget) {
    const EndCase& c = GetParam();
    // The same tile repeated is enough here, as the score depends on how many are left and not on
    // which. It would not be a real hand.
    std::vector<TilePair> theirs(static_cast<std::size_t>(c.oppLeft), kMisfit);
    Position s{k35, {kFits}, theirs};
    s.totals = c.before;
    s.target = c.target;
    Match m = At(s);
    const MoveResult result = m.Submit(P, Play::At(0, Branch::LEFT));
    ASSERT_TRUE(result.ok());
    // The opponent gains nothing, because the player who went out has no tile left to count.
    const std::array<int32_t, 2> after{c.before[0] + c.oppLeft, c.before[1]};
    Events want{Played{P, 0, kFits, Branch::LEFT, kLeftOne},
                RoundScored{0, c.oppLeft, after, true, false, c.over}};
    // MatchEnded comes after RoundScored and adds to it; it does not replace it.
    if (c.over) {
        want.push_back(MatchEnded{P});
    }
    EXPECT_EQ(result.events, want);
    EXPECT_EQ(m.over(), c.over);
    engine::SeededByteSource bytes(4);
    const MoveResult next = m.Deal(true, bytes);
    // Continuing is refused after the last round, and then the round number stays at 1. Otherwise
    // the same call deals round 2.
    EXPECT_EQ(next.refusal, c.over ? Refusal::MATCH_OVER : Refusal::NONE);
    EXPECT_EQ(m.round().round, c.over ? 1 : 2);
    // Dealing without continuing is allowed in both cases, in the middle of a match too, and
    // clears the round number and the totals.
    ASSERT_TRUE(m.Deal(false, bytes).ok());
    EXPECT_EQ(m.round().round, 1);
    EXPECT_EQ(m.round().totals, (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(m.rules().target, c.target) << "a new match keeps the rules";
}

// Each target is tried on both sides of its edge: 97 + 3 reaches 100 while 96 + 3 stops at 99, and
// 48 + 2 reaches 50 while 47 + 2 stops at 49. {20, 24} with 4 is level at 24, still below 25. {23,
// 24} with 2 gives 25 to 24, so a lead of one is enough.
INSTANTIATE_TEST_SUITE_P(
    Targets, MatchLength,
    ::testing::Values(EndCase{100, {97, 60}, 3, true}, EndCase{100, {96, 60}, 3, false},
                      EndCase{50, {48, 49}, 2, true}, EndCase{50, {47, 40}, 2, false},
                      EndCase{25, {24, 20}, 1, true}, EndCase{25, {20, 24}, 4, false},
                      EndCase{25, {23, 24}, 2, true}));

TEST(MatchEnd, TheOpponentWinsWithTheHigherTotalAndEqualTotalsPlayOn) {
    // The opponent lays its last tile against two left in the player's hand, so its total goes
    // from 23 to 25 while the player stays at 10.
    Position s{k35, {kMisfit, kAlsoMisfit}, {kFits}, {}, C, I};
    s.totals = {10, 23};
    s.target = 25;
    Match m = At(s);
    MoveResult r = m.Submit(I, Play::At(0, Branch::LEFT));
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[1], (MatchEvent{RoundScored{2, 0, {10, 25}, false, false, true}}));
    EXPECT_EQ(r.events[2], (MatchEvent{MatchEnded{I}}));

    s.totals = {23, 23}; // both reach 25
    s.mine = {kMisfit, kAlsoMisfit};
    s.theirs = {kFits, {4, 4}, {4, 6}};
    // One slot, drawn already, so nobody can draw. After 3-1 the ends are 1 and 5, which none of
    // 0-2, 6-6, 4-4 and 4-6 has, and two tiles left on each side add 2 to both totals.
    s.stock = Stock({}, 1);
    s.turn = I;
    Match tie = At(s);
    r = tie.Submit(I, Play::At(0, Branch::LEFT)); // nobody can play on: blocked at 25 all
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.events.back(), (MatchEvent{RoundScored{2, 2, {25, 25}, true, true, false}}));
    EXPECT_FALSE(tie.over());
}

// Tells everything it hears and plays what it is told to, to see what the match shows it.
class Listener : public Opponent {
public:
    // Not owned: the match owns the listener, and the test's vector must outlive that match, so it
    // is declared first.
    std::vector<std::string>* heard;
    explicit Listener(std::vector<std::string>* log) : heard(log) {}
    void NewRound(int rivalTiles) override { Hear("new round, " + std::to_string(rivalTiles)); }
    // A fixed value unlike the one restored, so a saved match holding 9 proves that the memory was
    // asked of the opponent and not carried over from the file.
    std::vector<uint8_t> Memory() const override { return {9}; }
    void RestoreMemory(std::vector<uint8_t> r) override {
        Hear("remembers " + std::to_string(r.size()));
    }
    void RivalPlayed(const TilePair& t) override {
        Hear("played " + std::to_string(t[0]) + std::to_string(t[1]));
    }
    void RivalDrew(const Ends& e) override { Hear("drew on " + Ends2(e)); }
    void RivalPassed(const Ends& e) override { Hear("passed on " + Ends2(e)); }
    // Takes the first legal move, so it may be asked just when there is one; front() on an empty
    // list would be undefined. The test checks that a play is due before asking.
    Move Choose(const Observation& seen, engine::IntRandom&) override {
        Hear("asked, holding " + std::to_string(seen.hand.size()) + ", rival " +
             std::to_string(seen.rivalTiles) + ", stock " + std::to_string(seen.stockLeft));
        return LegalMoves(RoundOf(seen), Player::IA).front();
    }

private:
    void Hear(const std::string& what) const { heard->push_back(what); }
    static std::string Ends2(const Ends& e) { return std::to_string(e[0]) + std::to_string(e[1]); }
    // Rebuilds the part of a round that finding legal moves for the opponent needs, from the
    // observation alone: its own hand at index 1 and the open ends.
    static RoundState RoundOf(const Observation& seen) {
        RoundState r;
        r.hands[1] = seen.hand;
        r.ends = seen.ends;
        return r;
    }
};

TEST(Opponent, IsToldTheRivalsTilesAndMissesButNeverWhatItDrew) {
    std::vector<std::string> heard;
    SavedMatch s = Saved({k35, {kMisfit, {1, 4}}, {kAlsoMisfit, kFits}, Stock({{6, 2}, {1, 2}})});
    // Two entries, so that the restored memory appears in the log as "remembers 2".
    s.rivalLacking = {0, 0};
    Match m = Match::Resume(s, std::make_unique<Listener>(&heard));
    engine::IntRandom ints(1);
    engine::SeededByteSource bytes(1);
    ASSERT_TRUE(m.Submit(P, Draw{0}).ok()); // 6-2 does not fit
    ASSERT_TRUE(m.Submit(P, Draw{1}).ok()); // 1-2 does not either: the stock is out
    ASSERT_TRUE(m.Submit(P, Pass{}).ok());
    ASSERT_EQ(m.due(), Due::PLAY);
    // The rival count is 4, the two tiles held at the start and the two drawn. The opponent learns
    // how many there are, while the log shows no tile for either draw.
    const MatchMove move = m.OpponentMove(ints, bytes);
    ASSERT_TRUE(m.Submit(I, move).ok()); // 3-1 on the left
    // The opponent's 3-1 turned the left end to 1, so 1-4 now fits. Until then it was unplayable,
    // which is why the player had to draw and pass.
    ASSERT_TRUE(m.Submit(P, Play::Of({1, 4}, Branch::LEFT)).ok());
    EXPECT_EQ(heard,
              (std::vector<std::string>{"remembers 2", "drew on 35", "drew on 35", "passed on 35",
                                        "asked, holding 2, rival 4, stock 0", "played 14"}));
    EXPECT_EQ(m.Saved().rivalLacking, (std::vector<uint8_t>{9}));
}

TEST(Opponent, AMatchAtEachLevelPlaysItsOwnOpponent) {
    // Of the three tiles, 6-6 has the most pips but does not fit. 3-6 with 9 and 3-2 with 5 both
    // go on the left.
    const Position s{k35, {kMisfit}, {kAlsoMisfit, {3, 6}, {3, 2}}, {}, C, I};
    for (const OpponentLevel level : {OpponentLevel::NORMAL, OpponentLevel::HARD}) {
        Position at = s;
        at.level = level;
        Match m = At(at);
        EXPECT_EQ(m.rules().level, level);
        // The cast holds for NORMAL and must fail for HARD, so the hard opponent may not derive
        // from NormalOpponent without changing this test. For HARD the test asks for a legal play
        // and leaves the tile open.
        EXPECT_EQ(dynamic_cast<const NormalOpponent*>(&m.opponent()) != nullptr,
                  level == OpponentLevel::NORMAL);
        engine::IntRandom ints(3);
        engine::SeededByteSource bytes(3);
        const MatchMove move = m.OpponentMove(ints, bytes);
        const auto* play = std::get_if<Play>(&move);
        ASSERT_NE(play, nullptr);
        if (level == OpponentLevel::NORMAL) {
            EXPECT_EQ(*play, Play::At(1, Branch::LEFT)) << "the most pips that fit: 3-6";
        }
        EXPECT_TRUE(m.Submit(I, move).ok());
    }
}

TEST(Opponent, ItsDrawAndPassAreTheRulesOwn) {
    // Slot 0 is drawn, leaving slots 1 and 2 to choose between; the answer is a slot number in the
    // whole stock, not a place among those left.
    Match drawing = At({k35, {kFits}, {kMisfit}, Stock({{4, 4}, {6, 6}}, 1), C, I});
    engine::IntRandom ints(5);
    engine::ScriptedByteSource bytes({254, 255, 0});
    EXPECT_EQ(drawing.OpponentMove(ints, bytes), (MatchMove{Draw{2}}))
        << "of slots 1 and 2, bytes 254 and 255 are drawn again and 0 swaps them";
    EXPECT_EQ(bytes.Used(), 3u);
    Match passing = At({k35, {kFits}, {kMisfit}, Stock({}, 2), C, I});
    EXPECT_EQ(passing.OpponentMove(ints, bytes), (MatchMove{Pass{}}));
    // Asking out of turn still returns a move; the turn is enforced by Submit, which refuses it.
    Match notItsTurn = At({k35, {kFits}, {kFits}, {}, C, P});
    EXPECT_EQ(notItsTurn.Submit(I, notItsTurn.OpponentMove(ints, bytes)).refusal,
              Refusal::NOT_YOUR_TURN);
}

TEST(OpponentsPick, ALoneSlotTakesNoByte) {
    RoundState r;
    r.stock = Stock({{4, 4}}, 3);
    engine::ScriptedByteSource bytes({7});
    EXPECT_EQ(OpponentsPick(r, bytes), 3);
    EXPECT_EQ(bytes.Used(), 0u);
    // With nothing left to draw the pick is -1, which is no slot, so a caller has to know that a
    // draw is due before using it.
    r.stock = Stock({}, 2);
    EXPECT_EQ(OpponentsPick(r, bytes), -1);
}

// The deal shuffles the set with the strong bytes as the game does, and the opener moves.
TEST(Dealing, ShufflesTheSetWithTheStrongBytesAndTheOpenerMoves) {
    Match m({C, OpponentLevel::NORMAL, 100});
    // Two sources with one seed: the match deals from the first, and the steps below repeat the
    // deal by hand from the second. Equal next bytes at the end then show that both took the same
    // number.
    engine::SeededByteSource bytes(77), same(77);
    const MoveResult dealt = m.Deal(false, bytes);
    ASSERT_TRUE(dealt.ok());
    std::vector<TilePair> deck = DoubleSixSet();
    ByteShuffle(deck, same);
    RoundState want;
    Deal(want, deck);
    EXPECT_EQ(m.round().hands, want.hands);
    EXPECT_EQ(m.round().stock, want.stock);
    EXPECT_EQ(dealt.events, (Events{TurnTo{want.turn, Due::PLAY}}));
    EXPECT_EQ(bytes.NextByte(), same.NextByte()) << "no byte more, no byte less";
    EXPECT_EQ(m.round().round, 1);
}

// Some move open to the side to move: the opponent's own, the player's first play, a draw from
// the slot the rules would pick, or the pass.
MatchMove AnyMove(Match& m, engine::IntRandom& ints, engine::ByteSource& bytes) {
    if (m.turn() == I) {
        return m.OpponentMove(ints, bytes);
    }
    switch (m.due()) {
    case Due::PLAY: {
        const Move first = LegalMoves(m.round(), P).front();
        return Play::At(first.handIndex, first.branch);
    }
    case Due::DRAW:
        // The opponent's picker serves here just to find an undrawn slot for the player, and it
        // may take bytes from the shared source.
        return Draw{OpponentsPick(m.round(), bytes)};
    default:
        return Pass{};
    }
}

// A whole match: before every move, written and read back, it is the same match, and the match
// read back takes the same move as the one that was written, with the same events.
TEST(SavedMatch, WrittenAndReadBackIsTheSameMatch) {
    for (const OpponentLevel level : {OpponentLevel::NORMAL, OpponentLevel::HARD}) {
        Match m({C, level, 50});
        engine::SeededByteSource bytes(12);
        engine::IntRandom ints(12);
        m.SetLook(false);
        ASSERT_TRUE(m.Deal(false, bytes).ok());
        // The limit turns a match that never ends into a failure of the check after the loop
        // instead of a hang.
        for (int move = 0; move < 3000 && !m.over(); ++move) {
            if (m.roundOver()) {
                ASSERT_TRUE(m.Deal(true, bytes).ok());
            }
            const SavedMatch saved = m.Saved(3);
            const std::string text = MatchToText(saved);
            std::string why;
            const std::optional<SavedMatch> read = MatchFromText(text, why);
            ASSERT_TRUE(read) << why;
            ASSERT_EQ(*read, saved) << "move " << move;
            // Resumed afresh before each move, so what the opponent remembers has to come through
            // the text every time. Writing it again and comparing texts then catches a field that
            // was read but lost in Resume.
            Match again = Match::Resume(*read);
            ASSERT_EQ(MatchToText(again.Saved(3)), text);
            ASSERT_EQ(again.due(), m.due());
            // Chosen once, from the original, and given to both. Choosing may use up random
            // numbers and bytes, so asking the second match as well would shift the sequence and
            // could give another move.
            const MatchMove next = AnyMove(m, ints, bytes);
            const MoveResult a = m.Submit(m.turn(), next);
            ASSERT_TRUE(a.ok()) << RefusalText(a.refusal);
            EXPECT_EQ(again.Submit(again.turn(), next).events, a.events) << "move " << move;
        }
        EXPECT_TRUE(m.over());
    }
}

TEST(SavedMatch, AFileOfAnOlderBuildIsANormalMatchTo100ThatPlaysOn) {
    // As the build before the match's level and length could be chosen wrote it.
    nlohmann::json file = MatchJson(testing_support::MidwayMatch());
    for (const char* added : {"opponent_level", "target", "rival_lacking"}) {
        // Without these keys the reader must fill in the level and the target itself; saving the
        // continued match writes both out again.
        file.erase(added);
    }
    std::string why;
    const std::optional<SavedMatch> read = MatchFromText(file.dump(1), why);
    ASSERT_TRUE(read) << why;
    Match m = Match::Resume(*read);
    EXPECT_EQ(m.rules(), (MatchRules{C, OpponentLevel::NORMAL, 100}));
    EXPECT_EQ(m.round(), testing_support::MidwayMatch().round);
    EXPECT_EQ(m.Proceed(), (Events{TurnTo{I, Due::PLAY}}));
    engine::IntRandom ints(1);
    engine::SeededByteSource bytes(1);
    EXPECT_TRUE(m.Submit(I, m.OpponentMove(ints, bytes)).ok());
    const nlohmann::json now = MatchJson(m.Saved());
    EXPECT_EQ(now["opponent_level"], "normal");
    EXPECT_EQ(now["target"], 100);
}

// The file still holds a round the statistics counted already: it is not played again, and the
// next deal goes on under the totals counted.
TEST(SavedMatch, ARoundCountedBeforeItsSaveLandedIsNotPlayedAgain) {
    SavedMatch saved = testing_support::MidwayMatch();
    // The flag is set while the saved round is not marked over, so it alone has to stop play:
    // nothing is due, Proceed gives no events and moves are refused.
    saved.dealNext = true;
    saved.round.totals = {30, 12};
    Match m = Match::Resume(saved);
    EXPECT_EQ(m.due(), Due::NOTHING);
    EXPECT_TRUE(m.Proceed().empty()) << "not scored a second time";
    EXPECT_EQ(m.Submit(m.turn(), Pass{}).refusal, Refusal::ROUND_OVER);
    const SavedMatch again = m.Saved(saved.musicTrack);
    EXPECT_EQ(again.round, saved.round);
    EXPECT_FALSE(again.roundOver) << "saved again as it was, for the next start to count";
    EXPECT_TRUE(again.dealNext);
    engine::SeededByteSource bytes(4);
    ASSERT_TRUE(m.Deal(true, bytes).ok());
    EXPECT_EQ(m.round().round, saved.round.round + 1);
    EXPECT_EQ(m.round().totals, saved.round.totals);
    // A deal uses the flag up. If it stayed set, the new round would be taken for one already
    // counted when loaded.
    EXPECT_FALSE(m.Saved().dealNext);
}

TEST(SavedMatch, ARoundSavedBlockedBeforeItsScoreIsScoredOnceWhenContinued) {
    // Neither 0-2 nor 6-6 and 1-1 fit 3 and 5, and the one stock slot is drawn, so the round is
    // stuck but not yet scored: nothing is due, while roundOver() is still false. Proceed then
    // scores it, one tile against two, for totals 2-1.
    Match m = At({k35, {kMisfit}, {kAlsoMisfit, {1, 1}}, Stock({}, 1), C, P});
    EXPECT_EQ(m.due(), Due::NOTHING);
    EXPECT_FALSE(m.roundOver());
    EXPECT_EQ(m.Proceed(), (Events{RoundScored{1, 2, {2, 1}, true, true, false}}));
    EXPECT_TRUE(m.roundOver());
    EXPECT_TRUE(m.Proceed().empty()) << "scored once";
    // The scored state survives saving, so a match continued again does not add the points twice.
    EXPECT_TRUE(Match::Resume(m.Saved()).roundOver());
}

} // namespace
