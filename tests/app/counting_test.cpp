// At a start the record, the diamonds and the match file catch up with each other, whatever
// write failed or wherever the last run ended: a round scored but not counted is counted, one
// counted is never counted or played again, a won match's diamonds are paid once, and a match
// that is over is let go once its count is on file. Each case starts twice on the same files:
// the second start changes nothing.
#include "app/ManagerTestSupport.h"
#include "round/MatchFile.h"
#include "round/RoundId.h"
#include "support/SavedMatches.h"
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using manager_support::ScratchDir;
using GM = GameManager;
namespace fs = std::filesystem;

namespace {

// One start of the game on a data folder.
using Start = manager_support::FolderRun;

enum class Kind { NONE, IN_PLAY, SCORED, SCORED_OVER };
enum class Mark { NONE, THIS_ROUND, THIS_ROUND_OVER, OTHER_ROUND, OTHER_WON_MATCH };
enum class After { NOTHING, AS_SAVED, DEALS_NEXT };

struct Case {
    const char* name;
    Kind match;
    Mark counted;        // what the record says was counted last
    bool prizePaid;      // the preferences hold the mark of this round's prize
    bool freshPrefs;     // the preferences are missing: a first launch
    bool recordWritable; // else the record's folder is gone
    int roundsAdded;     // to the record
    int diamondsAdded;   // to the 10 the player had
    bool fileStays;
    After after;
};

SavedMatch MatchOf(Kind kind) {
    if (kind == Kind::IN_PLAY) {
        return testing_support::MidwayMatch();
    }
    SavedMatch m = testing_support::PlayedOutMatch();
    if (kind == Kind::SCORED_OVER) {
        m.round.totals = {104, 31}; // the round took the player past the target
    }
    return m;
}

RoundResult Counted(uint64_t id, bool over, bool won) {
    RoundResult r{2, true, over, won, won ? 2 : 0};
    r.roundId = id;
    r.round = 3;
    r.totals = over ? std::array<int32_t, 2>{104, 31} : std::array<int32_t, 2>{40, 30};
    return r;
}

const Case kCases[] = {
    {"a scored round the record missed is counted", Kind::SCORED, Mark::OTHER_ROUND, false, false,
     true, 1, 0, true, After::AS_SAVED},
    {"a scored round counted already is not counted again", Kind::SCORED, Mark::THIS_ROUND, false,
     false, true, 0, 0, true, After::AS_SAVED},
    {"a round counted but saved before its end deals the next", Kind::IN_PLAY, Mark::THIS_ROUND,
     false, false, true, 0, 0, true, After::DEALS_NEXT},
    {"a round in play is continued as it stood", Kind::IN_PLAY, Mark::OTHER_ROUND, false, false,
     true, 0, 0, true, After::AS_SAVED},
    {"a counted won match whose file stayed goes, its prize paid", Kind::IN_PLAY,
     Mark::THIS_ROUND_OVER, false, false, true, 0, 2, false, After::NOTHING},
    {"a counted won match paid already goes without paying", Kind::IN_PLAY, Mark::THIS_ROUND_OVER,
     true, false, true, 0, 0, false, After::NOTHING},
    {"a scored won match the record missed is counted, paid and let go", Kind::SCORED_OVER,
     Mark::OTHER_ROUND, false, false, true, 1, 2, false, After::NOTHING},
    {"a scored won match paid before its count failed is counted, not paid", Kind::SCORED_OVER,
     Mark::OTHER_ROUND, true, false, true, 1, 0, false, After::NOTHING},
    {"a scored won match whose count cannot land yet stays for a later start", Kind::SCORED_OVER,
     Mark::NONE, false, false, false, 1, 2, true, After::NOTHING},
    {"a scored round an older build saved was counted by it", Kind::SCORED, Mark::NONE, false,
     false, true, 0, 0, true, After::AS_SAVED},
    {"no match, a won match whose diamonds never landed: paid", Kind::NONE, Mark::OTHER_WON_MATCH,
     false, false, true, 0, 2, false, After::NOTHING},
    {"preferences started afresh pay no prize of the old ones", Kind::NONE, Mark::OTHER_WON_MATCH,
     false, true, true, 0, -10, false, After::NOTHING},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CatchUp : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(CatchUp, TheStoresAgreeOnWhatWasCountedAndPaid) {
    const Case& c = GetParam();
    ScratchDir dir;
    const fs::path recordsAt =
        c.recordWritable ? dir.path / "stats.json" : dir.path / "gone" / "stats.json";
    const SavedMatch saved = MatchOf(c.match == Kind::NONE ? Kind::SCORED : c.match);
    const uint64_t id = RoundId(saved);
    const uint64_t otherId = id ^ 0x5555;
    {
        engine::PreferenceStore records(recordsAt.string());
        if (c.match == Kind::SCORED && c.counted == Mark::NONE) {
            records.SetInt(Statistics::kRoundsWon, 5); // an older build's record: no marks
            records.Save();
        }
        Statistics stats(records, {});
        stats.Load();
        switch (c.counted) {
        case Mark::NONE:
            break;
        case Mark::THIS_ROUND:
            stats.Record(Counted(id, false, false));
            break;
        case Mark::THIS_ROUND_OVER:
            stats.Record(Counted(id, true, true));
            break;
        case Mark::OTHER_ROUND:
            stats.Record(Counted(otherId, false, false));
            break;
        case Mark::OTHER_WON_MATCH:
            stats.Record(Counted(otherId, true, true));
            break;
        }
        if (!c.freshPrefs) {
            engine::PreferenceStore prefs((dir.path / "prefs.json").string());
            prefs.SetInt(GM::PP_gameLaunched________, 1);
            prefs.SetInt(GM::PP_diamonds____________, 10);
            if (c.prizePaid) {
                prefs.SetString(GM::PP_prizePaidRound______, RoundIdText(id));
            }
            ASSERT_TRUE(prefs.Save());
        }
        if (c.match != Kind::NONE) {
            dir.Write("match.json", MatchToText(saved));
        }
    }
    int rounds = 0;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        Start s(dir.path, recordsAt);
        const StatisticsValues before = [&] {
            Statistics stats(s.records, {});
            stats.Load();
            return stats.values();
        }();
        GameManager& gm = s.Wake();
        const StatisticsValues& now = gm.statistics().values();
        if (start == 0) {
            rounds = before.roundsWon + before.roundsLost;
        }
        // A record that cannot be saved counts again in memory at each start, from the file it
        // keeps for that; one that can has it once and for all.
        EXPECT_EQ(now.roundsWon + now.roundsLost,
                  (c.recordWritable ? rounds : before.roundsWon + before.roundsLost) +
                      c.roundsAdded);
        EXPECT_EQ(gm.diamonds_, 10 + c.diamondsAdded) << "paid once";
        EXPECT_EQ(fs::exists(dir.path / "match.json"), c.fileStays);
        ASSERT_EQ(gm.savedMatch_.has_value(), c.after != After::NOTHING);
        if (c.after == After::AS_SAVED) {
            EXPECT_EQ(*gm.savedMatch_, saved);
        } else if (c.after == After::DEALS_NEXT) {
            EXPECT_TRUE(gm.savedMatch_->dealNext);
            EXPECT_EQ(gm.savedMatch_->round.round, saved.round.round);
            EXPECT_EQ(gm.savedMatch_->round.totals, (std::array<int32_t, 2>{40, 30}))
                << "the totals counted, not those the file holds from before the round's end";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CatchUp, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });
