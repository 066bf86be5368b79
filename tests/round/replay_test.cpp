// The rules as values against the real game: whole matches played headless by the built-in
// player, their event traces replayed through the round value. Every play must be open, the
// ends must agree after each one, the opponent's play must be the Normal choice (its end too,
// from the ordinary random integers), draws and passes must come where the value says, and
// every round must score as the value scores it.
#include "app/GameManager.h"
#include "board/MatchResultPanel.h"
#include "cli/AutoPlayer.h"
#include "cli/Trace.h"
#include "round/Game.h"
#include "round/NormalOpponent.h"
#include "round/RoundState.h"
#include "support/GameFixture.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kTarget = 100;

Player SideOf(const json& e) {
    return e.at("side") == "PLAYER" ? Player::PLAYER : Player::IA;
}

TilePair Tile(const json& t) {
    return {t.at(0).get<int32_t>(), t.at(1).get<int32_t>()};
}

std::vector<TilePair> Tiles(const json& list) {
    std::vector<TilePair> out;
    for (const json& t : list) {
        out.push_back(Tile(t));
    }
    return out;
}

Branch BranchOf(const std::string& name) {
    return name == "FIRST" ? Branch::FIRST : name == "LEFT" ? Branch::LEFT : Branch::RIGHT;
}

// The ordinary random integers of the run, known up to how many were drawn before the first
// round and by the player's taps that could go either way. Each candidate is a count of
// integers drawn so far; one that disagrees with a seen end is dropped.
class EndStream {
public:
    explicit EndStream(uint64_t seed) {
        engine::IntRandom ints(seed);
        for (int i = 0; i < 20000; ++i) {
            halves_.push_back(ints.Range(0, 2));
        }
    }
    Branch At(int drawn) const {
        return halves_.at(static_cast<std::size_t>(drawn)) == 1 ? Branch::RIGHT : Branch::LEFT;
    }
    // An end drawn for `branch`: true while some candidate agrees.
    bool Drew(Branch branch) {
        std::set<int> kept;
        for (int drawn : candidates_) {
            if (At(drawn) == branch) {
                kept.insert(drawn + 1);
            }
        }
        candidates_ = kept;
        return !candidates_.empty();
    }
    // A tap draws one, a drag none: both stay possible.
    void MayHaveDrawn(Branch branch) {
        std::set<int> both = candidates_;
        for (int drawn : candidates_) {
            if (At(drawn) == branch) {
                both.insert(drawn + 1);
            }
        }
        candidates_ = both;
    }

private:
    std::vector<int> halves_;
    std::set<int> candidates_{0, 1, 2}; // the music pick draws one as the game wakes
};

struct Tally {
    int rounds = 0, matches = 0, plays = 0, opponentPlays = 0, draws = 0, passes = 0,
        opponentBothEnds = 0;
};

// Follows a trace event by event; `Feed` names the first disagreement.
class Replay {
public:
    explicit Replay(uint64_t intSeed) : ends_(intSeed) {}
    std::string Feed(const json& e);
    Tally tally;

private:
    std::string RoundStart(const json& e);
    std::string Turn(const json& e);
    std::string Play(const json& e);
    std::string Draw(const json& e);
    std::string RoundEnd(const json& e);
    std::string Expecting() const;

    RoundState s_;
    EndStream ends_;
    bool dealt_ = false;
    HandOver next_{Next::END_ROUND, Player::PLAYER};
    std::optional<Player> toPlay_; // a turn was given and its tile is awaited
    std::optional<Player> toLand_; // a tile was played and its landing is awaited
};

std::string Replay::Feed(const json& e) {
    const std::string event = e.at("event");
    if (event == "round_start") {
        return RoundStart(e);
    }
    if (!dealt_) {
        return event + " before any deal";
    }
    if (event == "turn") {
        return Turn(e);
    }
    if (event == "play") {
        return Play(e);
    }
    if (event == "landed") {
        if (toLand_ != SideOf(e)) {
            return "a landing nobody played";
        }
        toLand_.reset();
        next_ = AfterPlay(s_, SideOf(e));
        ApplyHandOver(s_, next_);
        return "";
    }
    if (event == "draw") {
        return Draw(e);
    }
    if (event == "round_end") {
        return RoundEnd(e);
    }
    return "";
}

std::string Replay::Expecting() const {
    static const char* names[] = {"TURN", "DRAW", "PASS", "END_ROUND"};
    return std::string("; the value expects ") + names[static_cast<int>(next_.next)] + " for " +
           (next_.side == Player::PLAYER ? "PLAYER" : "IA");
}

std::string Replay::RoundStart(const json& e) {
    if (dealt_ && next_.next != Next::END_ROUND) {
        return "a new round before the last one ended" + Expecting();
    }
    if (e.at("new_match") == true || !dealt_) {
        BeginRound(s_, false);
    } else {
        BeginRound(s_, true);
    }
    if (e.at("round") != s_.round || e.at("my_total") != s_.totals[0] ||
        e.at("opp_total") != s_.totals[1]) {
        return "round number or totals differ from the value's";
    }
    s_.mode = e.at("mode") == "CLASSIC" ? GameMode::CLASSIC : GameMode::BLOCKED;
    s_.images = e.at("images");
    std::vector<TilePair> deck = Tiles(e.at("player"));
    for (const char* part : {"opponent", "stock"}) {
        const auto more = Tiles(e.at(part));
        deck.insert(deck.end(), more.begin(), more.end());
    }
    if (deck.size() != static_cast<std::size_t>(kSetTiles)) {
        return "a deal of " + std::to_string(deck.size()) + " tiles";
    }
    Deal(s_, deck);
    dealt_ = true;
    next_ = {Next::TURN, s_.turn};
    tally.rounds += 1;
    return "";
}

std::string Replay::Turn(const json& e) {
    const Player side = SideOf(e);
    const bool handedOver = next_.next == Next::TURN || next_.next == Next::PASS;
    if (!handedOver || next_.side != side || toPlay_ || toLand_) {
        return "a turn for " + e.at("side").get<std::string>() + Expecting();
    }
    tally.passes += next_.next == Next::PASS ? 1 : 0;
    toPlay_ = side;
    return "";
}

std::string Replay::Play(const json& e) {
    const Player side = SideOf(e);
    if (toPlay_ != side) {
        return "a play out of turn";
    }
    toPlay_.reset();
    const auto& hand = s_.hands[SideIndex(side)];
    const int index = e.at("hand_index");
    const TilePair tile = Tile(e.at("tile"));
    if (index < 0 || index >= static_cast<int>(hand.size()) ||
        hand[static_cast<std::size_t>(index)] != tile) {
        return "the tile is not at that place in the value's hand";
    }
    const Branch branch = BranchOf(e.at("branch"));
    const Branch where = WhereFits(s_.ends, tile);
    if (side == Player::IA) {
        tally.opponentPlays += 1;
        if (NormalTileIndex(hand, s_.ends) != index) {
            return "not the Normal opponent's tile";
        }
        if (where == Branch::BOTH) {
            tally.opponentBothEnds += 1;
            if (!ends_.Drew(branch)) {
                return "an end the ordinary random integers did not choose";
            }
        }
    } else if (where == Branch::BOTH && s_.board.size() == 1) {
        ends_.MayHaveDrawn(branch); // a tap on the second tile of a round picks at random
    }
    if (!ApplyPlay(s_, side, {index, branch})) {
        return "a play the rules do not allow";
    }
    if (Ends{e.at("ends").at(0), e.at("ends").at(1)} != s_.ends) {
        return "the ends differ from the value's";
    }
    tally.plays += 1;
    toLand_ = side;
    return "";
}

std::string Replay::Draw(const json& e) {
    const Player side = SideOf(e);
    if (next_.next != Next::DRAW || next_.side != side) {
        return "a draw" + Expecting();
    }
    const int index = e.at("stock_index");
    const auto& stock = s_.stock;
    if (index < 0 || index >= static_cast<int>(stock.size()) ||
        stock[static_cast<std::size_t>(index)].tile != Tile(e.at("tile"))) {
        return "not the tile in that stock slot";
    }
    if (!ApplyDraw(s_, side, index)) {
        return "a draw of a drawn slot";
    }
    tally.draws += 1;
    next_ = AfterDraw(s_, side);
    ApplyHandOver(s_, next_);
    return "";
}

std::string Replay::RoundEnd(const json& e) {
    if (next_.next != Next::END_ROUND) {
        return "the round ended" + Expecting();
    }
    const RoundScore score = ScoreRound(s_, kTarget);
    const RoundScore traced{e.at("my_count"), e.at("opp_count"), e.at("player_wins"),
                            e.at("match_over")};
    if (score != traced || e.at("my_total") != s_.totals[0] || e.at("opp_total") != s_.totals[1]) {
        return "the round scores differently in the value";
    }
    tally.matches += score.matchOver ? 1 : 0;
    return "";
}

// Replays every line; the result names the first line that disagrees.
::testing::AssertionResult Replays(const std::string& trace, uint64_t intSeed, Tally& tally) {
    Replay replay(intSeed);
    std::istringstream lines(trace);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const json e = json::parse(line, nullptr, false);
        if (!e.is_object()) {
            return ::testing::AssertionFailure() << "line " << number << " is no JSON object";
        }
        if (const std::string why = replay.Feed(e); !why.empty()) {
            return ::testing::AssertionFailure() << "line " << number << ": " << why << "\n"
                                                 << line;
        }
    }
    tally = replay.tally;
    return ::testing::AssertionSuccess();
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectAWholeMatch(const Tally& t) {
    EXPECT_EQ(t.matches, 1);
    EXPECT_GT(t.rounds, 5);
    EXPECT_GT(t.opponentPlays, 0);
    EXPECT_GT(t.opponentBothEnds, 0) << "no end was left to chance: choose another seed";
    EXPECT_GT(t.passes, 0) << "nobody passed: choose another seed";
}

struct Played {
    const char* name;
    uint64_t seed;
    bool pips;
};

void PrintTo(const Played& r, std::ostream* os) {
    *os << r.name;
}

// The program itself: a draw-game match from the command line.
class ProgramReplay : public ::testing::TestWithParam<Played> {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("dominoes-replay-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(ProgramReplay, AutoplayedMatchFollowsTheRoundValue) {
    const Played& run = GetParam();
    const fs::path trace = dir / "trace.jsonl";
    const std::string cmd =
        std::string(DOMINOES_BINARY) + " --headless --fast --autoplay --matches 1 --seed " +
        std::to_string(run.seed) + (run.pips ? " --pips" : "") + " --trace " + trace.string() +
        " --data-dir " + (dir / "data").string() + " >/dev/null 2>" + (dir / "err").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir / "err");
    Tally tally;
    ASSERT_TRUE(Replays(Slurp(trace), run.seed, tally));
    ExpectAWholeMatch(tally);
    EXPECT_GT(tally.draws, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProgramReplay,
                         ::testing::Values(Played{"Pictures3", 3, false}, Played{"Pips3", 3, true},
                                           Played{"Pictures11", 11, false},
                                           Played{"Pips11", 11, true},
                                           Played{"Pictures2024", 2024, false},
                                           Played{"Pips2024", 2024, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The block game is not on the menu: the game scene is started in it directly, with the
// built-in player on the pointer and the trace written to a temporary file.
class BlockReplay : public ::testing::TestWithParam<Played> {};

TEST_P(BlockReplay, AutoplayedMatchFollowsTheRoundValue) {
    const Played& run = GetParam();
    testing_support::GameWorld gw(run.seed, 1080, 1920);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    ASSERT_TRUE(file);
    cli::Trace trace(gw.w(), file.get());
    gw.Start(!run.pips, GameMode::BLOCKED);
    GameManager::Instance->roundEvents = &trace;
    gw.game().PressRestartButton(); // the trace begins with a deal
    cli::AutoPlayer player(gw.w(), {run.pips, true, run.seed});
    bool matchOver = false;
    std::vector<engine::PointerEvent> events;
    for (int frame = 0; frame < 200000 && !matchOver; ++frame) {
        events.clear();
        player.Step(events);
        for (const auto& e : events) {
            gw.w().input().QueuePointer(e);
        }
        gw.Frames(1);
        // The match result panel shows once a match is over: enough.
        const Game* game = GameManager::Instance->game_.get();
        matchOver =
            game && game->matchResultPanel && game->matchResultPanel->node().activeInHierarchy();
    }
    GameManager::Instance->roundEvents = nullptr;
    ASSERT_TRUE(matchOver) << "the match did not end";
    std::fflush(file.get());
    std::rewind(file.get());
    std::string text;
    for (int c = std::fgetc(file.get()); c != EOF; c = std::fgetc(file.get())) {
        text.push_back(static_cast<char>(c));
    }
    Tally tally;
    ASSERT_TRUE(Replays(text, run.seed, tally));
    ExpectAWholeMatch(tally);
    EXPECT_EQ(tally.draws, 0) << "the block game never draws";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BlockReplay,
                         ::testing::Values(Played{"Pictures5", 5, false}, Played{"Pips5", 5, true},
                                           Played{"Pictures17", 17, false},
                                           Played{"Pips17", 17, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
