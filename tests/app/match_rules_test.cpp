// The settings' choices for the next match: the rule set, the opponent's level and the match
// length, stored under keys of their own, read back with their defaults when missing or odd,
// and the command line's choices, which hold for one run and are never stored.
#include "app/ManagerTestSupport.h"
#include "round/MatchFile.h"
#include "support/SavedMatches.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <variant>

using manager_support::WakeManager;
using GM = GameManager;
using Stored = std::variant<std::monostate, int, std::string>; // missing, a number, a string

namespace {

// One row of the table: what the store holds, what the manager should make of it, and whether it
// should complain.
struct StoredRules {
    const char* what;
    // Given in this order in each row below; a missing key, a number and a string are told apart
    // because they are read differently.
    Stored rules, level, target;
    MatchRules loaded;
    bool logged; // an odd value is named in the log
};

// A missing value matches neither branch and writes nothing, so the key stays absent instead of
// holding a default.
void Put(engine::PreferenceStore& prefs, const char* key, const Stored& value) {
    if (const int* n = std::get_if<int>(&value)) {
        prefs.SetInt(key, *n);
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
        prefs.SetString(key, *s);
    }
}

// Searches for a part of a line, so a test does not depend on the full wording of the log.
bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The manager woken on a data folder whose match.json holds `m`.
struct WokenOnMatch {
    explicit WokenOnMatch(const SavedMatch& m)
        : file((dir.Write("match.json", MatchToText(m)), (dir.path / "match.json").string()),
               "saved game", "", 1 << 20),
          world(
              {&tw.text, &tw.audio, &tw.platform, &tw.prefs, &tw.bytes, &tw.random, nullptr, &file},
              true),
          gm(WakeManager(world, 2)) {}
    bool KeepsTheFile() const { return std::filesystem::exists(dir.path / "match.json"); }
    manager_support::ScratchDir dir;
    engine::StoreFile file;
    testing_support::TestWorld tw;
    engine::World world;
    GameManager& gm;
};

} // namespace

TEST(MatchChoicesStore, ReadsEachChoiceOrItsDefault) {
    using M = GameMode;
    using L = OpponentLevel;
    const std::monostate none;
    for (const StoredRules& c : {
             StoredRules{"a store from before the choices",
                         none,
                         none,
                         none,
                         {M::CLASSIC, L::NORMAL, 100},
                         false},
             StoredRules{"Block, Hard, 25", 1, 1, 25, {M::BLOCKED, L::HARD, 25}, false},
             StoredRules{"Draw, Normal, 50", 0, 0, 50, {M::CLASSIC, L::NORMAL, 50}, false},
             StoredRules{"All Fives, Normal, 100", 2, 0, 100, {M::FIVES, L::NORMAL, 100}, false},
             StoredRules{
                 "values the game never writes", 3, -1, 30, {M::CLASSIC, L::NORMAL, 100}, true},
             StoredRules{"no length at all", 1, 0, 0, {M::BLOCKED, L::NORMAL, 100}, true},
             StoredRules{"strings where numbers belong",
                         std::string("1"),
                         std::string("hard"),
                         std::string("25"),
                         {M::CLASSIC, L::NORMAL, 100},
                         true},
         }) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld tw;
        tw.prefs.SetInt(GM::PP_gameLaunched________, 1);
        Put(tw.prefs, GM::PP_ruleSet_____________, c.rules);
        Put(tw.prefs, GM::PP_opponentLevel_______, c.level);
        Put(tw.prefs, GM::PP_matchTarget_________, c.target);
        GameManager& gm = WakeManager(*tw, 2);
        EXPECT_EQ((MatchRules{gm.chosenMode_, gm.opponentLevel_, gm.scoreToWin}), c.loaded);
        EXPECT_EQ(gm.gameMode_, c.loaded.mode) << "a game opened at once plays the choice";
        EXPECT_EQ(Mentions(tw.platform.logLines, "saved state:"), c.logged);
    }
}

TEST(MatchChoicesStore, EachPickIsKeptAtOnceAndReadOnTheNextLaunch) {
    testing_support::TestWorld first;
    GameManager& gm = WakeManager(*first, 2);
    // Counted after waking, because the first launch writes its own values.
    const int saves = first.prefs.SaveCount();
    gm.SetRuleSet(GameMode::BLOCKED);
    gm.SetOpponentLevel(OpponentLevel::HARD);
    gm.SetMatchTarget(25);
    EXPECT_EQ(first.prefs.SaveCount(), saves + 3) << "each pick saved as it is made";
    gm.SetMatchTarget(40);
    EXPECT_EQ(gm.scoreToWin, 25) << "a length the game does not offer is refused";

    testing_support::TestWorld next;
    // Takes over the store as the first run left it, as a restart of the game would find it.
    next.prefs = first.prefs;
    // Ends the first world so that its manager is gone; while it lived, the next one would count
    // as a surplus copy.
    first.world.reset();
    GameManager& again = WakeManager(*next, 2);
    EXPECT_EQ(again.chosenMode_, GameMode::BLOCKED);
    EXPECT_EQ(again.opponentLevel_, OpponentLevel::HARD);
    EXPECT_EQ(again.scoreToWin, 25);
    EXPECT_EQ(again.NextMatchRules(), (MatchRules{GameMode::BLOCKED, OpponentLevel::HARD, 25}));
}

TEST(MatchChoicesStore, TheCommandLinesChoicesHoldForTheRunAndAreNotStored) {
    testing_support::TestWorld tw;
    tw.prefs.SetInt(GM::PP_gameLaunched________, 1);
    tw.prefs.SetInt(GM::PP_matchTarget_________, 50);
    tw.prefs.SetInt(GM::PP_opponentLevel_______, 1);
    // The choices are set before the manager wakes, and the level is left out on purpose so that
    // the stored 1, Hard, has to fill the gap.
    GameManager& gm = WakeManager(*tw, 2, [](GameManager& m) {
        m.runRules.mode = GameMode::BLOCKED;
        m.runRules.target = 25;
    });
    EXPECT_EQ(gm.NextMatchRules(), (MatchRules{GameMode::BLOCKED, OpponentLevel::HARD, 25}))
        << "the level not given on the line is the stored one";
    // The store still says 50 although the run plays to 25, and no rule set was written, not even
    // a default.
    EXPECT_EQ(tw.prefs.GetInt(GM::PP_matchTarget_________, 0), 50);
    EXPECT_FALSE(tw.prefs.HasKey(GM::PP_ruleSet_____________));
}

// A saved match is over by its own length: one to 25 that has reached 25 offers nothing to
// continue even where the settings now ask for 100, and one to 100 at the same score still does.
TEST(MatchChoicesStore, ASavedMatchIsOverByItsOwnLength) {
    for (const int target : {25, 100}) {
        SCOPED_TRACE(target);
        SavedMatch m = testing_support::PlayedOutMatch();
        m.round.totals = {26, 12};
        m.target = target;
        ASSERT_EQ(Incoherence(m), "");
        const WokenOnMatch woken(m);
        EXPECT_EQ(woken.gm.scoreToWin, 100);
        EXPECT_EQ(woken.gm.savedMatch_.has_value(), target == 100);
        EXPECT_EQ(woken.KeepsTheFile(), target == 100);
    }
}

// In All Fives a play can take a total past the target, and the match still ends only with its
// round: a match saved in that round is kept to be continued. In the draw game no play scores,
// so a file in play at such totals is one of a match that is over.
TEST(MatchChoicesStore, AnAllFivesMatchPastItsTargetInPlayGoesOn) {
    for (const GameMode mode : {GameMode::FIVES, GameMode::CLASSIC}) {
        const bool fives = mode == GameMode::FIVES;
        SCOPED_TRACE(fives ? "fives" : "classic");
        SavedMatch m = testing_support::MidwayMatch();
        m.round.mode = mode;
        m.round.totals = {105, 17};
        m.round.points = {fives ? 10 : 0, 0};
        ASSERT_EQ(Incoherence(m), "");
        const WokenOnMatch woken(m);
        ASSERT_EQ(woken.gm.savedMatch_.has_value(), fives);
        EXPECT_EQ(woken.KeepsTheFile(), fives);
        if (fives) {
            EXPECT_EQ(*woken.gm.savedMatch_, m);
        }
    }
}
