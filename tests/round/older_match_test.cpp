// match.json files written by the build before the match became a value (the game scene saved
// them, with each board tile's place read from its node): they read, their places are the ones
// the snake layout gives, the match written back is the same file, and it plays on to its end.
#include "round/Match.h"
#include "round/MatchFile.h"
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace {

struct OlderFile {
    const char* name;
    MatchRules rules;
    bool hasMemory; // the Hard opponent kept what it had learnt
};

const OlderFile kFiles[] = {
    {"classic_normal", {GameMode::CLASSIC, OpponentLevel::NORMAL, 100}, false},
    {"classic_hard_pips", {GameMode::CLASSIC, OpponentLevel::HARD, 100}, true},
    {"block_normal", {GameMode::BLOCKED, OpponentLevel::NORMAL, 100}, false},
};

void PrintTo(const OlderFile& f, std::ostream* os) {
    *os << f.name;
}

std::string Text(const char* name) {
    std::ifstream in(std::string(DOMINOES_OLDER_MATCHES) + "/" + name + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A legal move for the side to move: the opponent's own, the player's first play, a draw from
// the slot the rules pick, or the pass.
MatchMove NextMove(Match& m, engine::IntRandom& ints, engine::ByteSource& bytes) {
    if (m.turn() == Player::IA) {
        return m.OpponentMove(ints, bytes);
    }
    switch (m.due()) {
    case Due::PLAY: {
        const Move first = LegalMoves(m.round(), Player::PLAYER).front();
        return Play::At(first.handIndex, first.branch);
    }
    case Due::DRAW:
        return Draw{OpponentsPick(m.round(), bytes)};
    case Due::PASS:
    case Due::NOTHING:
        break;
    }
    return Pass{};
}

class OlderMatch : public ::testing::TestWithParam<OlderFile> {};

TEST_P(OlderMatch, ReadsLaysOutAsSavedWritesBackAlikeAndPlaysOn) {
    const OlderFile& f = GetParam();
    const std::string text = Text(f.name);
    ASSERT_FALSE(text.empty()) << f.name;
    std::string why;
    const std::optional<SavedMatch> read = MatchFromText(text, why);
    ASSERT_TRUE(read) << why;
    ASSERT_GT(read->round.board.size(), 1U);
    EXPECT_EQ(BoardPlaces(read->round.board), read->places)
        << "the board's nodes stood where the snake layout lays the tiles";

    Match m = Match::Resume(*read);
    EXPECT_EQ(m.rules(), f.rules);
    EXPECT_EQ(m.opponent().Memory().empty(), !f.hasMemory);
    EXPECT_EQ(m.opponent().Memory(), read->rivalLacking);
    EXPECT_EQ(MatchToText(m.Saved(read->musicTrack)), text) << "the same file, byte for byte";

    engine::IntRandom ints(3);
    engine::SeededByteSource bytes(3);
    ASSERT_FALSE(m.Proceed().empty());
    for (int move = 0; move < 5000 && !m.over(); ++move) {
        if (m.roundOver()) {
            ASSERT_TRUE(m.Deal(true, bytes).ok());
        }
        const MoveResult r = m.Submit(m.turn(), NextMove(m, ints, bytes));
        ASSERT_TRUE(r.ok()) << RefusalText(r.refusal) << " at move " << move;
    }
    EXPECT_TRUE(m.over());
}

INSTANTIATE_TEST_SUITE_P(Files, OlderMatch, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
