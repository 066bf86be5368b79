// The round's own record: kept by the match as moves are applied, it replays onto a fresh deal
// to the very round the match had after each move, in the draw game with draws and passes and in
// the block game; a record that does not hold a round from its deal says so, and a damaged one
// replays only as far as it stays sound.
#include "round/Match.h"
#include "round/RoundRecord.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The player's side played plainly: the first tile that fits, else the first slot of the stock,
// else a pass.
MatchMove PlayerMove(const Match& m) {
    const RoundState& r = m.round();
    switch (m.due()) {
    case Due::PLAY: {
        const Move first = LegalMoves(r, Player::PLAYER).front();
        return Play::At(first.handIndex, first.branch);
    }
    case Due::DRAW:
        for (std::size_t i = 0; i < r.stock.size(); ++i) {
            if (!r.stock[i].drawn) {
                return Draw{static_cast<int>(i)};
            }
        }
        break;
    case Due::PASS:
    case Due::NOTHING:
        break;
    }
    return Pass{};
}

// The round after every move, as the match had it.
struct PlayedRound {
    std::vector<RoundState> after; // after[n]: the round after n moves
    int draws = 0, passes = 0;
};

PlayedRound PlayOut(Match& m, uint64_t seed) {
    engine::SeededByteSource bytes(seed);
    engine::IntRandom ints(seed);
    EXPECT_TRUE(m.Deal(false, bytes).ok());
    PlayedRound out;
    out.after.push_back(m.round());
    while (!m.roundOver()) {
        const Player side = m.turn();
        const MatchMove move = side == Player::IA ? m.OpponentMove(ints, bytes) : PlayerMove(m);
        const MoveResult result = m.Submit(side, move);
        EXPECT_TRUE(result.ok()) << RefusalText(result.refusal);
        if (!result.ok()) {
            break;
        }
        out.draws += std::holds_alternative<Draw>(move) ? 1 : 0;
        out.passes += std::holds_alternative<Pass>(move) ? 1 : 0;
        out.after.push_back(m.round());
    }
    return out;
}

// What a replay must give back: everything on the table and whose move it is. (The totals of
// the move that ends the round include its score, which a replay of the moves does not count.)
void ExpectSameTable(const RoundState& replayed, const RoundState& played, std::size_t n,
                     bool last) {
    EXPECT_EQ(replayed.hands, played.hands) << "after " << n << " moves";
    EXPECT_EQ(replayed.board, played.board) << "after " << n << " moves";
    EXPECT_EQ(replayed.ends, played.ends) << "after " << n << " moves";
    EXPECT_EQ(replayed.stock, played.stock) << "after " << n << " moves";
    if (!last) {
        EXPECT_EQ(replayed.turn, played.turn) << "after " << n << " moves";
        EXPECT_EQ(replayed.totals, played.totals);
    }
}

struct RecordCase {
    const char* name;
    GameMode mode;
    uint64_t seed;
};

void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordReplays : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordReplays, ToTheRoundTheMatchHadAfterEveryMove) {
    MatchRules rules;
    rules.mode = GetParam().mode;
    Match m(rules);
    const PlayedRound played = PlayOut(m, GetParam().seed);
    const RoundRecord& record = m.record();
    ASSERT_TRUE(record.dealt);
    ASSERT_EQ(record.moves.size() + 1, played.after.size());
    EXPECT_EQ(ReplayableMoves(record), record.moves.size());
    for (std::size_t n = 0; n < played.after.size(); ++n) {
        ExpectSameTable(ReplayRound(record, n), played.after[n], n, n + 1 == played.after.size());
    }
    EXPECT_GT(played.passes + played.draws, 0) << "choose a seed with draws or passes";
    if (rules.mode == GameMode::BLOCKED) {
        EXPECT_EQ(played.draws, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, RecordReplays,
                         ::testing::Values(RecordCase{"Draw3", GameMode::CLASSIC, 3},
                                           RecordCase{"Draw11", GameMode::CLASSIC, 11},
                                           RecordCase{"Draw2024", GameMode::CLASSIC, 2024},
                                           RecordCase{"Block1", GameMode::BLOCKED, 1},
                                           RecordCase{"Block17", GameMode::BLOCKED, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundRecordTest, TheNextDealBeginsANewRecordAndAResumedRoundHasNone) {
    Match m{MatchRules{}};
    PlayOut(m, 3);
    const RoundRecord first = m.record();
    engine::SeededByteSource bytes(99);
    ASSERT_TRUE(m.Deal(true, bytes).ok());
    EXPECT_TRUE(m.record().moves.empty());
    EXPECT_EQ(m.record().round, 2);
    EXPECT_EQ(m.record().totals, m.round().totals) << "as the round began";
    EXPECT_NE(m.record().hands, first.hands);
    const Match resumed = Match::Resume(m.Saved());
    EXPECT_FALSE(resumed.record().dealt) << "a round resumed midway was not watched from its deal";
}

TEST(RoundRecordTest, ADamagedRecordReplaysAsFarAsItIsSound) {
    Match m{MatchRules{}};
    const PlayedRound played = PlayOut(m, 11);
    RoundRecord record = m.record();
    ASSERT_GT(record.moves.size(), 4u);
    auto& play = std::get<Play>(record.moves[0].move); // the opening play
    play.tile = {play.tile[1] == 6 ? 5 : 6, 7};        // a tile the hand never held
    EXPECT_EQ(ReplayableMoves(record), 0u);
    EXPECT_EQ(ReplayRound(record, record.moves.size()).board, played.after[0].board);
    record = m.record();
    record.moves[2].side = Other(record.moves[2].side); // out of turn
    EXPECT_EQ(ReplayableMoves(record), 2u);
    EXPECT_EQ(ReplayRound(record, 10).hands, played.after[2].hands);
}

} // namespace
