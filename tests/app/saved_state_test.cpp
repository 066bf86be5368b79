// The manager's saved state: the first launch, every reading rule of a later launch, and the
// diamond count.
#include "app/ManagerTestSupport.h"
#include "audio/AudioManager.h"
#include "support/TestWorld.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

using manager_support::WakeManager;
using GM = GameManager;

namespace {

// Wakes a GameManager over a prepared preference store, then compares the fields it loaded with
// what the store holds afterwards. The order matters: the store and the device language are filled
// in first, because WakeManager is where they are read and missing keys are written. A store
// without the launched mark takes the first-launch path; Launched() sets that mark so that the
// reading rules for a later launch apply. The managers are reached through static Instance
// pointers, so the tests that need several runs end one world before waking a manager in the next.
struct SavedStateFixture : ::testing::Test {
    testing_support::TestWorld tw;
    // A fatal failure in SetUp keeps googletest from running the test body, so a manager left over
    // from an earlier test stops the test here instead of mixing into its results.
    void SetUp() override { ASSERT_EQ(GameManager::Instance, nullptr); }
    engine::PreferenceStore& prefs() { return tw.prefs; }
    // A store as an earlier launch left it.
    void Launched() { prefs().SetInt(GM::PP_gameLaunched________, 1); }
    // Flattens the themes to one flag each, in list order, so a single comparison checks both the
    // number of themes and which of them are owned.
    std::vector<bool> Owned(const GameManager& gm) const {
        std::vector<bool> owned;
        for (const Theme& t : gm.themes) {
            owned.push_back(t.acquired);
        }
        return owned;
    }
};

// The stored code is expected twice: as the string in the store and as the name of the language
// the manager loaded.
struct DeviceCase {
    const char* device;
    const char* stored;
};

// Each parameter gets a new fixture and so a new store, which makes every case a first launch.
class FirstLaunchLanguage : public SavedStateFixture,
                            public ::testing::WithParamInterface<DeviceCase> {};

} // namespace

TEST_P(FirstLaunchLanguage, FollowsTheDeviceAmongThePlayableLanguages) {
    tw.platform.facts.deviceLanguage = GetParam().device;
    GameManager& gm = WakeManager(*tw, 9);
    EXPECT_EQ(prefs().GetString(GM::PP_language____________), GetParam().stored);
    EXPECT_EQ(Texts::LanguageName(gm.language_), GetParam().stored);
}

// German and Russian devices start in English, although both languages load when they are already
// in the store (see the StoredLanguage cases). A region in the device's name does not get in the
// way: "Portuguese (Brazil)" gives PT.
INSTANTIATE_TEST_SUITE_P(Devices, FirstLaunchLanguage,
                         ::testing::Values(DeviceCase{"Spanish", "ES"}, DeviceCase{"German", "EN"},
                                           DeviceCase{"Russian", "EN"},
                                           DeviceCase{"Indonesian", "EN"},
                                           DeviceCase{"Portuguese (Brazil)", "PT"},
                                           DeviceCase{"French", "FR"},
                                           DeviceCase{"Italian", "IT"}));

TEST_F(SavedStateFixture, FirstLaunchOnASpanishDeviceInitialisesEveryKey) {
    tw.platform.facts.deviceLanguage = "Spanish";
    GameManager& gm = WakeManager(*tw, 4);
    // The fallback of -1 differs from every expected value, so a key that was never written fails
    // the check. With a fallback of 0, a missing diamond count would look like a stored zero.
    EXPECT_EQ(prefs().GetInt(GM::PP_gameLaunched________, -1), 1);
    EXPECT_EQ(prefs().GetInt(GM::PP_audioOnOff__________, -1), 1);
    EXPECT_EQ(prefs().GetInt(GM::PP_rateWindowShown_____, -1), 0);
    EXPECT_EQ(prefs().GetString(GM::PP_language____________), "ES");
    EXPECT_EQ(prefs().GetInt(GM::PP_diamonds____________, -1), 0);
    EXPECT_EQ(prefs().GetInt(GM::PP_theme_______________, -1), 0);
    EXPECT_EQ(prefs().GetString(GM::PP_acquiredThemes______), "1000");
    // The checks above cover seven keys, so this one proves there is nothing else, such as the
    // mark for a language chosen in the settings. A new first-launch key has to be added here and
    // in the test of the file on disk.
    EXPECT_EQ(prefs().values().size(), 7u);
    EXPECT_TRUE(AudioManager::Instance->GetVolume());
    EXPECT_EQ(Owned(gm), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(gm.diamonds_, 0);
    EXPECT_EQ(gm.themeIndex_, 0);
}

TEST_F(SavedStateFixture, TheFirstLaunchFileOnDiskHoldsExactlyTheSevenKeys) {
    manager_support::ScratchDir dir;
    const std::string path = (dir.path / "prefs.json").string();
    tw.prefs = engine::PreferenceStore(path);
    tw.prefs.Load();
    tw.platform.facts.deviceLanguage = "Spanish";
    WakeManager(*tw, 9);

    // The file is read while the manager is still alive, so the first launch must have saved by
    // the time WakeManager returns and not only at shutdown.
    std::ifstream in(path);
    const auto saved = nlohmann::json::parse(in);
    // The keys are spelled out instead of taken from the GM constants, so changing a constant
    // fails here. Existing stores would no longer be found under a changed key. Nine themes give a
    // string of nine characters, with only the first set.
    const nlohmann::json expected = {{"FgER6Dwvvx334PI1", 1},          {"SB20q1h8Wjy76aeP", 1},
                                     {"9jNhd638h3Vbnis9", 0},          {"cbgBgf46ndjw780d", "ES"},
                                     {"1dMkj_mkhghGy223", 0},          {"7hgyty6_lkjhj7gh", 0},
                                     {"jNbh&trthH__MNUG", "100000000"}};
    EXPECT_EQ(saved, expected);
}

TEST_F(SavedStateFixture, ALaterLaunchKeepsTheStoredLanguageWhenTheDeviceChanged) {
    tw.platform.facts.deviceLanguage = "French";
    {
        // This world lives in its own block so that its manager is gone before the second one
        // wakes; only the copied store carries over.
        testing_support::TestWorld first;
        first.platform.facts.deviceLanguage = "French";
        WakeManager(*first, 3);
        tw.prefs = first.prefs;
    }
    tw.platform.facts.deviceLanguage = "Italian";
    GameManager& gm = WakeManager(*tw, 3);
    EXPECT_EQ(gm.language_, Texts::LanguageCode::FR);
    EXPECT_EQ(prefs().GetString(GM::PP_language____________), "FR");
}

namespace {

// The written code is what the store holds after loading. It differs from the stored one when that
// was not accepted.
struct StoredLanguageCase {
    const char* stored;
    const char* device;
    Texts::LanguageCode loaded;
    const char* written;
};

class StoredLanguage : public SavedStateFixture,
                       public ::testing::WithParamInterface<StoredLanguageCase> {};

} // namespace

TEST_P(StoredLanguage, LoadsOnlyAPlayableLanguageAndWritesItBack) {
    Launched();
    prefs().SetString(GM::PP_language____________, GetParam().stored);
    tw.platform.facts.deviceLanguage = GetParam().device;
    GameManager& gm = WakeManager(*tw, 2);
    EXPECT_EQ(gm.language_, GetParam().loaded);
    EXPECT_EQ(prefs().GetString(GM::PP_language____________), GetParam().written);
}

// The device differs from the stored language where the stored one should win: "RU" on a Spanish
// device stays RU. Matching is case-sensitive: "es" is not taken as Spanish, so the German device
// decides and gives EN.
INSTANTIATE_TEST_SUITE_P(
    Strings, StoredLanguage,
    ::testing::Values(StoredLanguageCase{"ID", "Indonesian", Texts::LanguageCode::EN, "EN"},
                      StoredLanguageCase{"RU", "Spanish", Texts::LanguageCode::RU, "RU"},
                      StoredLanguageCase{"DE", "English", Texts::LanguageCode::DE, "DE"},
                      // Not a language name: the device decides, as on a first launch.
                      StoredLanguageCase{"XX", "Italian", Texts::LanguageCode::IT, "IT"},
                      StoredLanguageCase{"es", "German", Texts::LanguageCode::EN, "EN"},
                      StoredLanguageCase{"", "Portuguese", Texts::LanguageCode::PT, "PT"}));

// A language the player picked in the settings loads as it was stored, Indonesian too; the
// mark is the settings' own, so a stored "ID" without it still reads as English.
TEST_F(SavedStateFixture, ALanguageChosenInTheSettingsIsKeptWhateverTheDevice) {
    struct Case {
        const char* stored;
        int mark;
        Texts::LanguageCode loaded;
        const char* written;
    };
    // Only a mark of exactly 1 counts: "ID" with 7 reads as English, just as with 0. The mark does
    // not make an unknown name valid either, so "XX" with 1 still falls to the Italian device. No
    // other case expects IT, so a wrong fallback to the device would show.
    for (const Case c : {Case{"ID", 1, Texts::LanguageCode::ID, "ID"},
                         Case{"DE", 1, Texts::LanguageCode::DE, "DE"},
                         Case{"ID", 0, Texts::LanguageCode::EN, "EN"},
                         Case{"ID", 7, Texts::LanguageCode::EN, "EN"},
                         Case{"XX", 1, Texts::LanguageCode::IT, "IT"}}) {
        SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.mark));
        // A world for each case, destroyed at the end of the turn, so no store or manager reaches
        // the next case.
        testing_support::TestWorld world;
        world.prefs.SetInt(GM::PP_gameLaunched________, 1);
        world.prefs.SetString(GM::PP_language____________, c.stored);
        world.prefs.SetInt(GM::PP_languageChosen______, c.mark);
        world.platform.facts.deviceLanguage = "Italian";
        GameManager& gm = WakeManager(*world, 2);
        EXPECT_EQ(gm.language_, c.loaded);
        EXPECT_EQ(world.prefs.GetString(GM::PP_language____________), c.written);
    }
}

TEST_F(SavedStateFixture, ThePickedLanguageIsStoredAtOnceAndReadOnTheNextLaunch) {
    Launched();
    GameManager& gm = WakeManager(*tw, 2);
    gm.SetLanguage(Texts::LanguageCode::ID);
    EXPECT_EQ(gm.language_, Texts::LanguageCode::ID);
    testing_support::TestWorld next;
    // Copied before the first world ends, so the copy holds what SetLanguage stored itself and
    // nothing written at shutdown. It must include the chosen mark, since "ID" without it would
    // load as English.
    next.prefs = prefs();
    tw.world.reset(); // the first run ends
    GameManager& again = WakeManager(*next, 2);
    EXPECT_EQ(again.language_, Texts::LanguageCode::ID);
}

// The page's lang attribute follows the language the game shows.
TEST_F(SavedStateFixture, ThePlatformHearsEachLanguageTheGameShows) {
    tw.platform.facts.deviceLanguage = "Spanish";
    GameManager& gm = WakeManager(*tw, 2);
    // The whole list is compared, so reporting the same language twice while waking would fail
    // too.
    EXPECT_EQ(tw.platform.languagesShown, std::vector<std::string>{"ES"});
    gm.SetLanguage(Texts::LanguageCode::DE);
    EXPECT_EQ(tw.platform.languagesShown, (std::vector<std::string>{"ES", "DE"}));
}

// The launched mark alone does not settle the language: a later launch without that key chooses by
// device and writes the choice back.
TEST_F(SavedStateFixture, AMissingLanguageKeyFollowsTheDevice) {
    Launched();
    tw.platform.facts.deviceLanguage = "Spanish";
    GameManager& gm = WakeManager(*tw, 2);
    EXPECT_EQ(gm.language_, Texts::LanguageCode::ES);
    EXPECT_EQ(prefs().GetString(GM::PP_language____________), "ES");
}

TEST_F(SavedStateFixture, OnlyAStoredOneSwitchesTheSoundOn) {
    struct Case {
        int stored;
        bool on;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        testing_support::TestWorld world;
        world.prefs.SetInt(GM::PP_gameLaunched________, 1);
        world.prefs.SetInt(GM::PP_audioOnOff__________, c.stored);
        WakeManager(*world, 2);
        EXPECT_EQ(AudioManager::Instance->GetVolume(), c.on);
        // The store is brought to 0 or 1 on loading: a stored 2 or -1 leaves the sound off and is
        // written back as 0.
        EXPECT_EQ(world.prefs.GetInt(GM::PP_audioOnOff__________, -9), c.on ? 1 : 0);
    }
}

namespace {

// The owned list needs one entry per theme, whatever the length of the stored string.
struct AcquiredCase {
    int themes;
    const char* stored;
    std::vector<bool> owned;
};

class AcquiredThemes : public SavedStateFixture,
                       public ::testing::WithParamInterface<AcquiredCase> {};

} // namespace

// Unlike the language, this string is not normalised on loading: "01" stays two characters long
// even with four themes.
TEST_P(AcquiredThemes, SetsTheCoveredThemesAndKeepsTheStringAsRead) {
    Launched();
    prefs().SetString(GM::PP_acquiredThemes______, GetParam().stored);
    GameManager& gm = WakeManager(*tw, GetParam().themes);
    EXPECT_EQ(Owned(gm), GetParam().owned);
    EXPECT_EQ(prefs().GetString(GM::PP_acquiredThemes______), GetParam().stored);
}

// Only the character '1' means owned, so "1x1y" gives the first and third themes. Themes past the
// end of the string are not owned, and "01" leaves even the first one locked. With nine themes,
// the thirteen-character string sets flags from its first nine characters.
INSTANTIATE_TEST_SUITE_P(
    Strings, AcquiredThemes,
    ::testing::Values(AcquiredCase{4, "01", {false, true, false, false}},
                      AcquiredCase{4, "", {true, false, false, false}},
                      AcquiredCase{4, "1101", {true, true, false, true}},
                      AcquiredCase{4, "1x1y", {true, false, true, false}},
                      // Longer than the list: the extra characters stay in the store.
                      AcquiredCase{9,
                                   "1010101011111",
                                   {true, false, true, false, true, false, true, false, true}}));

// The written string has one character per theme, so three themes give "100".
TEST_F(SavedStateFixture, AMissingAcquiredKeyIsWrittenWithTheFirstThemeOwned) {
    Launched();
    GameManager& gm = WakeManager(*tw, 3);
    EXPECT_EQ(prefs().GetString(GM::PP_acquiredThemes______), "100");
    EXPECT_EQ(Owned(gm), (std::vector<bool>{true, false, false}));
}

// A count no play could leave (below zero) reads as the nearest one it could, and is written
// back so; the other values load as they are.
TEST_F(SavedStateFixture, StoredCountsLoadAsPlayCouldLeaveThemAndAForeignThemeIndexReadsAsZero) {
    struct Case {
        int storedTheme;
        int storedDiamonds;
        int theme;
        int diamonds;
    };
    // With nine themes the valid indices are 0 to 8: 5 and 8 load as they are, while 9, 1000000000
    // and -3 become 0. The diamond count is judged separately, so 3 diamonds survive a rejected
    // index of 9.
    for (const Case c : {Case{5, 12, 5, 12}, Case{8, -7, 8, 0}, Case{9, 3, 0, 3},
                         Case{1000000000, 4, 0, 4}, Case{-3, 0, 0, 0}}) {
        SCOPED_TRACE(c.storedTheme);
        testing_support::TestWorld world;
        world.prefs.SetInt(GM::PP_gameLaunched________, 1);
        world.prefs.SetInt(GM::PP_theme_______________, c.storedTheme);
        world.prefs.SetInt(GM::PP_diamonds____________, c.storedDiamonds);
        world.prefs.SetString(GM::PP_language____________, "FR");
        // Themes 0, 1 and 8 are owned here, yet the stored index 5 still loads: the index is
        // checked against the list's range, not against ownership.
        world.prefs.SetString(GM::PP_acquiredThemes______, "110000001");
        GameManager& gm = WakeManager(*world, 9);
        EXPECT_EQ(gm.themeIndex_, c.theme);
        // Comparing addresses shows that CurrentTheme returns the element in the list itself, not
        // a copy.
        EXPECT_EQ(&gm.CurrentTheme(), &gm.themes[static_cast<size_t>(c.theme)]);
        EXPECT_EQ(gm.diamonds_, c.diamonds);
        EXPECT_EQ(world.prefs.GetInt(GM::PP_diamonds____________), c.diamonds);
        EXPECT_EQ(gm.language_, Texts::LanguageCode::FR) << "the other values load as usual";
        EXPECT_EQ(gm.AcquiredThemesString(), "110000001");
    }
}

// A count beyond the largest whole number (the game stops there) reads as that number.
TEST_F(SavedStateFixture, ADiamondCountBeyondAnyTheGameKeepsReadsAsTheLargest) {
    Launched();
    // Stored as a float because 1e11 does not fit in an int. Converting such a value straight to
    // int is undefined in C++, so it has to be limited before the conversion.
    prefs().SetFloat(GM::PP_diamonds____________, 1e11f);
    GameManager& gm = WakeManager(*tw, 3);
    EXPECT_EQ(gm.diamonds_, std::numeric_limits<int>::max());
    const auto& log = tw.platform.logLines;
    // Searches for part of a line, so other log output and any prefix do not matter.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) {
                               return l.find("the diamond count is larger than the game keeps") !=
                                      std::string::npos;
                           }),
              log.end());
}

TEST_F(SavedStateFixture, AnEmptyThemeListStillLoads) {
    Launched();
    prefs().SetInt(GM::PP_theme_______________, 2);
    prefs().SetString(GM::PP_acquiredThemes______, "11");
    GameManager& gm = WakeManager(*tw, 0);
    EXPECT_EQ(gm.themeIndex_, 0);
    // With no themes there is no element to refer to, but CurrentTheme must still return something
    // usable, with a price of 0.
    EXPECT_EQ(gm.CurrentTheme().price, 0);
    EXPECT_EQ(prefs().GetString(GM::PP_acquiredThemes______), "11");
}

TEST_F(SavedStateFixture, AddDiamondsStoresTheNewCountAtOnce) {
    GameManager& gm = WakeManager(*tw, 2);
    gm.AddDiamonds(5);
    // Counted after the first call, so the saves made while waking are left out and the second
    // call must add exactly one.
    const int saves = prefs().SaveCount();
    gm.AddDiamonds(-5);
    EXPECT_EQ(gm.diamonds_, 0);
    EXPECT_EQ(prefs().GetInt(GM::PP_diamonds____________, -1), 0);
    EXPECT_EQ(prefs().SaveCount(), saves + 1);
    gm.AddDiamonds(2);
    EXPECT_EQ(prefs().GetInt(GM::PP_diamonds____________, -1), 2);
}

TEST_F(SavedStateFixture, AddDiamondsSaturatesInsteadOfWrapping) {
    GameManager& gm = WakeManager(*tw, 2);
    // The count starts at 0, so this call lands exactly on the largest int without being limited.
    // Only the next 2 would overflow, and the limit must hold in the store as well as in memory.
    gm.AddDiamonds(std::numeric_limits<int>::max());
    gm.AddDiamonds(2);
    EXPECT_EQ(gm.diamonds_, std::numeric_limits<int>::max());
    EXPECT_EQ(prefs().GetInt(GM::PP_diamonds____________), std::numeric_limits<int>::max());
}
