// A round's end is counted once whatever write fails: the record, the diamonds and the match
// file each live in a folder of their own here, and one of them is taken away (renamed, as a
// player might) just before a round or a match ends, so its saves fail while the others land.
// Started again on the same files, the game has counted the round once, paid a won match once,
// never plays a counted round again and never loses a won match.
#include "app/GameManager.h"
#include "engine/Node.h"
#include "round/MatchFile.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"
#include "support/TestName.h"
#include "table/Game.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testing_support::BytesForDeck;
using testing_support::Deck;
using testing_support::GameWorld;
namespace fs = std::filesystem;

namespace {

enum class Store { PREFS, RECORDS, MATCH };

const char* FileName(Store s) {
    return s == Store::PREFS ? "prefs.json" : s == Store::RECORDS ? "stats.json" : "match.json";
}

// Each store in a folder of its own, so that one can go while the others stay.
struct DataFolders {
    testing_support::TempDir temp;
    DataFolders() {
        for (const Store s : {Store::PREFS, Store::RECORDS, Store::MATCH}) {
            fs::create_directories(Folder(s));
        }
    }
    fs::path Folder(Store s) const { return temp.path / (std::string("of_") + FileName(s)); }
    fs::path File(Store s) const { return Folder(s) / FileName(s); }
    void Attach(GameWorld& gw) const {
        const auto log = [&gw](const std::string& line) {
            gw.platform.Log(line);
        };
        gw.prefs = engine::PreferenceStore(File(Store::PREFS).string(), log);
        gw.prefs.Load();
        gw.records = engine::PreferenceStore(File(Store::RECORDS).string(), log);
        gw.records.Load();
        gw.savedGame =
            engine::StoreFile(File(Store::MATCH).string(), "saved match", "no match to continue",
                              engine::PreferenceStore::kMaxFileBytes, log);
    }
    // The folder is renamed away: every save into it fails, as on a disk that refuses them.
    void Take(Store s) const { fs::rename(Folder(s), Folder(s).string() + "-away"); }
    void Give(Store s) const { fs::rename(Folder(s).string() + "-away", Folder(s)); }
    nlohmann::json Json(Store s) const {
        engine::PreferenceStore store(File(s).string());
        store.Load();
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [key, value] : store.values()) {
            std::visit([&, &key = key](const auto& x) { j[key] = x; }, value);
        }
        return j;
    }
};

// What Continue does after the start.
enum class Then { DEALS_NEXT, SHOWS_THE_END_AGAIN, NOTHING_TO_CONTINUE };

struct Case {
    const char* name;
    Store failing;  // its saves fail from just before the end on
    bool matchEnds; // the round ends the match, which the player wins
    Then then;
};

// The player opens with 6-6 and nobody holds another six: in the block game the round ends
// at once, the player scoring the opponent's 7 tiles and the opponent the player's 6.
void StartARoundThatEndsAtTheFirstTile(GameWorld& gw) {
    gw.bytes.Push(
        BytesForDeck(Deck({{6, 6}}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 2}, {2, 3}})));
    gw.Start(false, GameMode::BLOCKED);
    gw.Frames(1);
}

bool Logged(const GameWorld& gw, const std::string& part) {
    const auto& lines = gw.platform.logLines;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class CountedOnce : public ::testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

TEST_P(CountedOnce, WhicheverStoreFailsTheRoundIsCountedOnceAndNeverPlayedAgain) {
    const Case& c = GetParam();
    DataFolders folders;
    const int round = c.matchEnds ? 5 : 1;
    const std::array<int32_t, 2> before =
        c.matchEnds ? std::array<int32_t, 2>{95, 10} : std::array<int32_t, 2>{0, 0};
    const std::array<int32_t, 2> after{before[0] + 7, before[1] + 6};
    {
        GameWorld gw;
        folders.Attach(gw);
        StartARoundThatEndsAtTheFirstTile(gw);
        Game& g = gw.game();
        if (c.matchEnds) {
            g.saves().SetStanding(round, before);
            g.saves().SaveMatch(); // as the hand-over of a round late in the match saves it
        }
        ASSERT_TRUE(fs::exists(folders.File(Store::MATCH)));
        folders.Take(c.failing);
        gw.Tap(gw.HandTilePoint(0));
        ASSERT_TRUE(
            gw.RunUntil([&] { return !g.TileInFlight() && g.Table().totals == after; }, 120))
            << c.name;
        gw.Frames(5);
        EXPECT_TRUE(Logged(gw, "notice shown: progress could not be saved (saveFailed_folderGone)"))
            << "the failed save is told";
    } // the run ends here
    folders.Give(c.failing);

    for (int start = 0; start < 2; ++start) { // and a second start changes nothing more
        SCOPED_TRACE("start " + std::to_string(start));
        GameWorld gw(8 + static_cast<uint64_t>(start));
        folders.Attach(gw);
        const bool continued = gw.ContinueFromFiles();
        GameManager& gm = *GameManager::Instance;
        const StatisticsValues& counted = gm.statistics().values();
        EXPECT_EQ(counted.roundsWon + counted.roundsLost, 1) << "counted once";
        EXPECT_EQ(counted.roundsWon, 1);
        EXPECT_EQ(counted.matchesWon, c.matchEnds ? 1 : 0) << "the won match is kept";
        EXPECT_EQ(counted.diamondsEarned, c.matchEnds ? 2 : 0);
        EXPECT_EQ(gm.diamonds_, c.matchEnds ? 2 : 0) << "the prize paid once";
        if (c.then == Then::NOTHING_TO_CONTINUE) {
            EXPECT_FALSE(continued) << "a match that is over offers nothing";
            EXPECT_FALSE(fs::exists(folders.File(Store::MATCH)));
            continue;
        }
        ASSERT_TRUE(continued);
        Game& g = gw.game();
        if (start == 1) {
            // The first start left the next round saved at its deal: that is the one to go on.
            gw.Frames(30);
            EXPECT_EQ(g.Table().round, round + 1);
            EXPECT_EQ(g.Table().totals, after);
            continue;
        }
        if (c.then == Then::DEALS_NEXT) {
            ASSERT_TRUE(gw.RunUntil([&] { return g.Table().hands[0].size() == 7; }, 60));
            EXPECT_EQ(g.Table().round, round + 1) << "the counted round is not played again";
            EXPECT_EQ(g.Table().totals, after) << "under the totals counted";
            EXPECT_EQ(g.match().rules().mode, GameMode::BLOCKED) << "in the match's own rules";
        } else {
            gw.Frames(30);
            EXPECT_EQ(g.Table().round, round);
            EXPECT_TRUE(g.endRoundWindow->activeSelf()) << "its end shows again";
            EXPECT_EQ(g.Table().totals, after);
            g.roundEnd().PressContinueWithNextRound();
            ASSERT_TRUE(gw.RunUntil([&] { return g.Table().round == round + 1; }, 60));
        }
        gw.Frames(2);
        EXPECT_EQ(gm.statistics().values().roundsWon, 1) << "nothing is counted again";
    }
    EXPECT_EQ(folders.Json(Store::RECORDS).value("rounds_won", 0), 1);
    EXPECT_EQ(folders.Json(Store::PREFS).value(GameManager::PP_diamonds____________, 0),
              c.matchEnds ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, CountedOnce,
                         ::testing::Values(Case{"the match file fails at a round's end",
                                                Store::MATCH, false, Then::DEALS_NEXT},
                                           Case{"the record fails at a round's end", Store::RECORDS,
                                                false, Then::SHOWS_THE_END_AGAIN},
                                           Case{"the match file fails at a won match's end",
                                                Store::MATCH, true, Then::NOTHING_TO_CONTINUE},
                                           Case{"the record fails at a won match's end",
                                                Store::RECORDS, true, Then::NOTHING_TO_CONTINUE},
                                           Case{"the preferences fail at a won match's end",
                                                Store::PREFS, true, Then::NOTHING_TO_CONTINUE}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return testing_support::AsTestName(info.param.name);
                         });
