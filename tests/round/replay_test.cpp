// The rules as values against the real game: whole matches played headless by the built-in
// player, their event traces replayed through the match value (MatchReplay.h). Every play must
// be one the match takes, the ends and the layout must agree after each one, the opponent's play
// must be the Normal choice (its end too, from the ordinary random integers), draws and passes
// must come where the match says, and every round must score as the match scores it.
#include "app/GameManager.h"
#include "board/MatchResultPanel.h"
#include "cli/AutoPlayer.h"
#include "cli/Trace.h"
#include "support/GameFixture.h"
#include "support/MatchReplay.h"
#include "table/Game.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using testing_support::ReplaysThroughTheMatch;
using testing_support::ReplayTally;

namespace {

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectAWholeMatch(const ReplayTally& t) {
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
    ReplayTally tally;
    ASSERT_TRUE(ReplaysThroughTheMatch(Slurp(trace), run.seed, tally));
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
    gw.game().roundEnd().PressRestartButton(); // the trace begins with a deal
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
        const Game* game =
            GameManager::Instance->world().sceneRoot().GetComponentInChildren<Game>();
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
    ReplayTally tally;
    ASSERT_TRUE(ReplaysThroughTheMatch(text, run.seed, tally));
    ExpectAWholeMatch(tally);
    EXPECT_EQ(tally.draws, 0) << "the block game never draws";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BlockReplay,
                         ::testing::Values(Played{"Pictures5", 5, false}, Played{"Pips5", 5, true},
                                           Played{"Pictures17", 17, false},
                                           Played{"Pips17", 17, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
