// match.json: a saved match reads back as it was written, keys a later version adds are left
// alone, and a file that is no match play could have reached is refused with its reason.
#include "round/MatchFile.h"
#include "support/SavedMatches.h"
#include "support/TestName.h"
#include <functional>
#include <gtest/gtest.h>

using nlohmann::json;

namespace {

using testing_support::MidwayMatch;
using testing_support::PlayedOutMatch;

// Checks that reading a match undoes writing it, and where the reader is strict or lenient. The
// round trips go from SavedMatch to text and back and compare the whole value. The refusals take
// the JSON of a sound midway match, let one Damage edit it in place, and expect no match plus a
// reason containing `why`. Since that is only a part of the message, the rest of the wording may
// change freely.
struct Damage {
    const char* name;
    std::function<void(json&)> apply;
    const char* why; // a part of the reason given
};

// Each entry is applied to a fresh copy, so damages never add up. One edit may break several
// rules, and `why` then settles which is reported: a 0-7 in place of a tile also leaves the set a
// tile short, yet the range must be named.
const Damage kDamages[] = {
    {"no round number", [](json& f) { f.erase("round"); }, "\"round\""},
    {"a total as text", [](json& f) { f["my_total"] = "23"; }, "\"my_total\""},
    {"a negative total", [](json& f) { f["opp_total"] = -1; }, "total"},
    {"round zero", [](json& f) { f["round"] = 0; }, "round"},
    {"an unknown rule set", [](json& f) { f["mode"] = "DOUBLES"; }, "\"mode\""},
    {"the look as a number", [](json& f) { f["images"] = 1; }, "\"images\""},
    {"nobody's turn", [](json& f) { f["turn"] = "BOTH"; }, "\"turn\""},
    {"a value of 7",
     [](json& f) {
         f["player"][0] = {0, 7};
     },
     "0..6"},
    {"a tile of three values",
     [](json& f) {
         // Each value is within 0..6, so only the count of three is wrong; it is refused with the
         // same reason as a value out of range.
         f["player"][0] = {0, 1, 2};
     },
     "0..6"},
    {"a tile twice", [](json& f) { f["player"].push_back(f["opponent"][0]); }, "twice"},
    {"a tile gone", [](json& f) { f["opponent"].erase(0); }, "misses"},
    {"a stock of 13", [](json& f) { f["stock"].erase(0); }, "stock"},
    {"a drawn slot past the stock", [](json& f) { f["drawn"].push_back(14); }, "\"drawn\""},
    {"a drawn tile nowhere else",
     [](json& f) {
         f["drawn"].push_back(0); // 2-3 stays in the stock yet counts as drawn
     },
     "misses"},
    {"a board tile where it does not fit", [](json& f) { f["board"][1]["branch"] = "RIGHT"; },
     "does not fit"},
    {"a second first tile", [](json& f) { f["board"][2]["branch"] = "FIRST"; }, "does not fit"},
    {"an unknown branch", [](json& f) { f["board"][0]["branch"] = "BOTH"; }, "\"branch\""},
    {"a board tile without its place", [](json& f) { f["board"][1].erase("y"); }, "\"y\""},
    {"a place beyond a float", [](json& f) { f["board"][1]["x"] = 1e300; }, "\"x\""},
    {"scored while play goes on", [](json& f) { f["round_over"] = true; }, "over"},
    {"no music", [](json& f) { f["music"] = -3; }, "music"},
    {"a list that is no list", [](json& f) { f["board"] = json::object(); }, "\"board\""},
    {"an unknown level", [](json& f) { f["opponent_level"] = "expert"; }, "\"opponent_level\""},
    {"a length the game does not offer", [](json& f) { f["target"] = 0; }, "\"target\""},
    {"a length as text", [](json& f) { f["target"] = "25"; }, "\"target\""},
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of Damage.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Has a suite name of its own because GoogleTest does not let plain TEST cases and a parameterised
// fixture share one.
class DamagedMatchFile : public ::testing::TestWithParam<Damage> {};

} // namespace

TEST(MatchFile, AMatchReadsBackAsItWasWritten) {
    const SavedMatch m = MidwayMatch();
    // The sample must be coherent to begin with, or a refusal below would say nothing about
    // reading and writing.
    ASSERT_EQ(Incoherence(m), "");
    std::string why;
    const std::optional<SavedMatch> back = MatchFromText(MatchToText(m), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, m);
}

TEST(MatchFile, KeysALaterVersionAddsAreLeftAlone) {
    json file = MatchJson(MidwayMatch());
    // One unknown key at the top and one inside a board entry, as both levels have to tolerate
    // additions.
    file["hints_left"] = 3;
    file["board"][0]["glow"] = true;
    std::string why;
    const std::optional<SavedMatch> back = MatchFromText(file.dump(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, MidwayMatch());
}

TEST(MatchFile, KeepsTheMatchsLevelAndLengthAndAFileFromBeforeThemIsANormalMatchTo100) {
    SavedMatch m = MidwayMatch();
    m.level = OpponentLevel::HARD;
    m.target = 25;
    const json file = MatchJson(m);
    // The level is stored as lower-case text and the length as a plain number; changing either
    // form would break files already saved.
    EXPECT_EQ(file["opponent_level"], "hard");
    EXPECT_EQ(file["target"], 25);
    std::string why;
    const std::optional<SavedMatch> back = MatchFromText(file.dump(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, m);
    EXPECT_EQ(RulesOf(*back), (MatchRules{GameMode::CLASSIC, OpponentLevel::HARD, 25}));

    json older = file; // as the build before the choices wrote it
    // These three keys may be absent, unlike "round", whose absence refuses the file. The level
    // then falls back to NORMAL and the length to 100.
    older.erase("opponent_level");
    older.erase("target");
    older.erase("rival_lacking");
    const std::optional<SavedMatch> old = MatchFromText(older.dump(), why);
    ASSERT_TRUE(old) << why;
    EXPECT_EQ(old->level, OpponentLevel::NORMAL);
    EXPECT_EQ(old->target, 100);
}

TEST(MatchFile, WhatHardRememberedIsKeptAndAListThatDoesNotFitIsDroppedNotTheMatch) {
    SavedMatch m = MidwayMatch(); // the player holds 6 tiles
    m.level = OpponentLevel::HARD;
    // One entry for each of the player's 6 tiles; the count has to agree with the hand for the
    // list to be kept.
    m.rivalLacking = {5, 5, 5, 5, 5, 0};
    std::string why;
    const std::optional<SavedMatch> back = MatchFromText(MatchToText(m), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->rivalLacking, m.rivalLacking);
    // Each value is unusable in its own way: too short for 6 tiles, an entry out of range on
    // either side, an entry of the wrong type, and no list at all. Five good entries do not save
    // the sixth; the list is dropped whole.
    for (const json& bad :
         {json::array({5, 5, 5}), json::array({5, 5, 5, 5, 5, 128}),
          json::array({5, 5, 5, 5, 5, -1}), json::array({5, 5, 5, 5, 5, "x"}), json("five")}) {
        json file = MatchJson(m);
        file["rival_lacking"] = bad;
        const std::optional<SavedMatch> read = MatchFromText(file.dump(), why);
        ASSERT_TRUE(read) << bad.dump() << ": " << why;
        EXPECT_TRUE(read->rivalLacking.empty()) << bad.dump();
        // The round survives untouched, so a bad memory costs the opponent its knowledge and not
        // the player the match.
        EXPECT_EQ(read->round, m.round);
    }
}

// The counterpart of the damage that sets round_over midway: a scored round is accepted once play
// has really ended.
TEST(MatchFile, AScoredRoundAtItsEndReadsBack) {
    const SavedMatch m = PlayedOutMatch();
    std::string why;
    const std::optional<SavedMatch> back = MatchFromText(MatchToText(m), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, m);
}

TEST(MatchFile, TextThatIsNoMatchObjectIsRefused) {
    // The first two are not valid JSON; the other three parse but are not objects. Both kinds must
    // come back as a refusal with a reason, not as an exception.
    for (const std::string text : {"", "{", "[1, 2]", "\"match\"", "null"}) {
        std::string why;
        EXPECT_FALSE(MatchFromText(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST_P(DamagedMatchFile, IsRefusedWithItsReason) {
    // Built anew for each case, since `apply` changes it in place.
    json file = MatchJson(MidwayMatch());
    GetParam().apply(file);
    std::string why;
    EXPECT_FALSE(MatchFromText(file.dump(), why));
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedMatchFile, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and the damages are named in words with spaces. The
                             // converted names must also differ from one another.
                             return testing_support::AsTestName(info.param.name);
                         });
