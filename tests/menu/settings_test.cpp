// The settings panel's language choice and statistics window, by touch and from the keys.
#include "MenuFixture.h"
#include "app/MatchChoices.h"
#include "app/ProgressNotice.h"
#include "app/Statistics.h"
#include "texts/GameTextsContainer.h"
#include "ui/ChangeThemeWindow.h"
#include "ui/FocusRing.h"
#include "ui/HowToPlayMenu.h"
#include "ui/StatisticsWindow.h"
#include <functional>
#include <gtest/gtest.h>

using menu_support::MenuFixture;
using Texts::LanguageCode;

namespace {

// Starts each test with the settings panel open; if it did not open, the ASSERT in SetUp keeps the
// test body from running.
struct Settings : MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        Tap("SettingsButton");
        ASSERT_TRUE(menu().Settings->activeSelf());
    }
    std::string Text(const std::string& code) {
        return GameTextsContainer::Instance->texts_.GetText(gm().language_, code);
    }
    ui::StatisticsWindow& Stats() { return *menu().statisticsWindow; }
    // Looks a figure up by its row and not by its position, so the order of the rows may change. A
    // row that is missing gives a text that fails the comparison readably.
    std::string Value(ui::StatisticsRow row) {
        for (const auto& [r, label] : Stats().values) {
            if (r == row) {
                return label->text;
            }
        }
        return "no such row";
    }
    // Queues the key and then runs frames, since input is taken up by a frame and not by the call.
    // Three frames serve a move of the focus; callers pass 20 where a window has to fade in or
    // out.
    void Key(engine::Key key, int frames = 3) {
        tw->input().QueueKey({key, false});
        tw.Frames(frames);
    }
    // Names the focused button only while the ring is visible, so a target remembered by a hidden
    // ring reads as "(none)".
    std::string Focused() {
        auto* ring = Find("FocusRing").GetComponent<ui::FocusRing>();
        return ring->Visible() && ring->Target() ? ring->Target()->name() : "(none)";
    }
};

} // namespace

TEST_F(Settings, EachLanguageIsChosenUnderItsOwnNameAndKept) {
    for (const MainMenu::LanguageButton& b : menu().languageButtons) {
        // The language's own name serves twice: it completes the name of the button's node, and it
        // is the value expected in the preferences, which hold the name and not a number.
        const std::string name(Texts::LanguageName(b.language));
        SCOPED_TRACE(name);
        TapNode(In("Settings", "lang_" + name));
        EXPECT_EQ(gm().language_, b.language);
        EXPECT_EQ(tw.prefs.GetString(GameManager::PP_language____________), name);
        EXPECT_EQ(tw.prefs.GetInt(GameManager::PP_languageChosen______), 1);
        for (const MainMenu::LanguageButton& other : menu().languageButtons) {
            // Comparing addresses singles out the tapped button, so one pass checks that its mark
            // is on and that those of all the others are off.
            EXPECT_EQ(other.check->activeSelf(), &other == &b);
            EXPECT_EQ(other.face->sprite, &other == &b ? menu().languageOn : menu().languageOff);
        }
        tw.Frames(1);
        EXPECT_EQ(In("Settings", "settings").GetComponent<engine::Label>()->text, Text("settings"))
            << "the panel's own title speaks the new language at once";
    }
    // Guards the loop above, which would pass without checking anything if the list were empty.
    EXPECT_EQ(menu().languageButtons.size(), 8u);
}

// Installing is offered only where the platform has a way: the statistics give it half their
// row; the browser's prompt comes up, or (Safari) the player is told how.
TEST_F(Settings, TheInstallButtonFollowsWhatThePlatformOffers) {
    // The button is switched on and off, not built and removed, so this reference serves through
    // every change of the offer below.
    engine::Node& install = In("Settings", "InstallButton");
    engine::RectTransform& stats = In("Settings", "StatisticsButton").rect();
    EXPECT_FALSE(install.activeSelf()) << "a desktop program offers nothing";
    EXPECT_EQ(stats.anchoredPosition.x, 0);
    // The width without an install button, kept to show that the row narrows for it and later
    // returns to exactly this size.
    const float alone = stats.sizeDelta.x;
    // The offer changes while the panel is open, and one frame must be enough for the row to
    // follow.
    tw.platform.offer = engine::InstallOffer::Prompt;
    tw.Frames(1);
    ASSERT_TRUE(install.activeInHierarchy());
    EXPECT_LT(stats.anchoredPosition.x, 0);
    EXPECT_LT(stats.sizeDelta.x, alone);
    TapNode(install);
    EXPECT_EQ(tw.platform.installs, 1);
    tw.platform.offer = engine::InstallOffer::Instructions;
    tw.Frames(1);
    TapNode(install);
    // The count stays at 1 from the tap before: with instructions only, the tap must not call the
    // platform again.
    EXPECT_EQ(tw.platform.installs, 1) << "no prompt to bring up";
    tw.Frames(30);
    // The notice is looked up under the manager's node, not under the menu's scene root.
    auto* notice = gm().node().GetComponentInChildren<ProgressNotice>();
    ASSERT_TRUE(notice->node().activeInHierarchy());
    EXPECT_EQ(notice->node().FindChild("Reason")->GetComponent<engine::Label>()->text,
              Text("installHowDetail"));
    tw.platform.offer = engine::InstallOffer::None; // installed meanwhile
    tw.Frames(1);
    EXPECT_FALSE(install.activeSelf());
    EXPECT_EQ(stats.anchoredPosition.x, 0);
    EXPECT_EQ(stats.sizeDelta.x, alone);
}

TEST_F(Settings, EachMatchChoiceIsTappedKeptAndShownInItsOwnColour) {
    struct Case {
        const char* button;
        const char* key;
        int stored;
        // A function and not a value, so the setting is read after the tap; each one looks at the
        // live manager.
        std::function<bool()> chosen;
    };
    // A row tapped more than once gets a different value each time: 25 then 50, and rules 1, 2,
    // then 0. CLASSIC therefore has to be set by its own tap, after FIVES.
    const Case cases[] = {
        {"rules_1", GameManager::PP_ruleSet_____________, 1,
         [&] {
             return gm().chosenMode_ == GameMode::BLOCKED;
         }},
        {"opponentLevel_1", GameManager::PP_opponentLevel_______, 1,
         [&] {
             return gm().opponentLevel_ == OpponentLevel::HARD;
         }},
        {"matchTarget_25", GameManager::PP_matchTarget_________, 25,
         [&] {
             return gm().scoreToWin == 25;
         }},
        {"matchTarget_50", GameManager::PP_matchTarget_________, 50,
         [&] {
             return gm().scoreToWin == 50;
         }},
        {"rules_2", GameManager::PP_ruleSet_____________, 2,
         [&] {
             return gm().chosenMode_ == GameMode::FIVES;
         }},
        {"rules_0", GameManager::PP_ruleSet_____________, 0,
         [&] {
             return gm().chosenMode_ == GameMode::CLASSIC;
         }},
    };
    auto& choices = *In("Settings", "Panel").GetComponent<MatchChoices>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TapNode(In("Settings", c.button));
        EXPECT_TRUE(c.chosen());
        EXPECT_EQ(tw.prefs.GetInt(c.key, -1), c.stored);
        // All three rows are counted after each tap, so a tap that cleared or doubled the mark in
        // another row is caught as well.
        for (const auto* row :
             {&choices.ruleButtons, &choices.levelButtons, &choices.targetButtons}) {
            int green = 0;
            for (const MatchChoices::Choice& b : *row) {
                green += b.face->sprite == choices.chosenFace ? 1 : 0;
            }
            EXPECT_EQ(green, 1) << "one choice of each row stands out";
        }
        // The count shows that one button is marked; this shows that it is the tapped one.
        EXPECT_EQ(In("Settings", c.button).GetComponent<engine::Image>()->sprite,
                  choices.chosenFace);
    }
}

TEST_F(Settings, TheRecordWindowPagesThroughTheRecordsFromTheChosenOne) {
    // One won match goes to Block at Hard and one to All Fives at Hard, so those pages show 1, the
    // page of all games shows 2, and the Normal pages show 0.
    gm().statistics().Record({3, true, true, true, 1, GameMode::BLOCKED, OpponentLevel::HARD});
    gm().statistics().Record({3, true, true, true, 1, GameMode::FIVES, OpponentLevel::HARD});
    // The rules and the level are chosen before the window opens, because they decide the record
    // it opens on.
    TapNode(In("Settings", "rules_1"));
    TapNode(In("Settings", "opponentLevel_1"));
    TapNode(In("Settings", "StatisticsButton"));
    FinishFade();
    struct Page {
        RecordKind kind;
        const char* won;
    };
    // Forwards from Block at Hard through All Fives round to all games; then back again.
    const Page pages[] = {{RecordKind::BLOCK_HARD, "1"},     {RecordKind::FIVES_NORMAL, "0"},
                          {RecordKind::FIVES_HARD, "1"},     {RecordKind::ALL, "2"},
                          {RecordKind::CLASSIC_NORMAL, "0"}, {RecordKind::ALL, "2"},
                          {RecordKind::FIVES_HARD, "1"},     {RecordKind::FIVES_NORMAL, "0"},
                          {RecordKind::BLOCK_HARD, "1"},     {RecordKind::BLOCK_NORMAL, "0"}};
    // Arrow i leads from page i to page i + 1, so ten pages take nine arrows. Four steps forward
    // pass the page of all games and come round to CLASSIC_NORMAL; five steps back end on
    // BLOCK_NORMAL, one before the start.
    const char* arrows[] = {"NextRecord",     "NextRecord",     "NextRecord",
                            "NextRecord",     "PreviousRecord", "PreviousRecord",
                            "PreviousRecord", "PreviousRecord", "PreviousRecord"};
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Stats().kindText->text, ui::RecordKindName(pages[i].kind, gm().language_));
        EXPECT_EQ(Value(ui::StatisticsRow::MatchesWon), pages[i].won);
        // The last page has no arrow after it; without this test the loop would read past the end
        // of the array.
        if (i < std::size(arrows)) {
            TapNode(In("StatisticsWindow", arrows[i]));
        }
    }
    // The language is an argument, so these names are checked without changing the game's own. An
    // en dash parts rules from level, and the record of all games has no level and so no dash.
    EXPECT_EQ(ui::RecordKindName(RecordKind::BLOCK_HARD, LanguageCode::FR),
              "Blocage \u2013 Difficile");
    EXPECT_EQ(ui::RecordKindName(RecordKind::ALL, LanguageCode::DE), "Alle Partien");
    EXPECT_EQ(ui::RecordKindName(RecordKind::FIVES_HARD, LanguageCode::DE),
              "Alle F\u00fcnf \u2013 Schwer");
    EXPECT_EQ(ui::RecordKindName(RecordKind::FIVES_NORMAL, LanguageCode::ES),
              "Cincos \u2013 Normal");
}

TEST_F(Settings, TheStatisticsWindowShowsTheRecordAndAResetAsksFirst) {
    tw.world->records().SetInt(Statistics::kMatchesWon, 3);
    tw.world->records().SetInt(Statistics::kMatchesLost, 1);
    tw.world->records().SetInt(Statistics::kDiamondsEarned, 6);
    tw.world->records().SetInt(Statistics::kHintsUsed, 5);
    // The numbers above were written straight to the stored records, so the statistics have to
    // read them again before the window shows them.
    gm().statistics().Load();
    TapNode(In("Settings", "StatisticsButton"));
    FinishFade();
    ASSERT_TRUE(Stats().node().activeSelf());
    // Matches played is not set above but worked out: 3 won and 1 lost make 4, and 3 of 4 gives
    // the 75% below.
    EXPECT_EQ(Value(ui::StatisticsRow::MatchesPlayed), "4");
    EXPECT_EQ(Value(ui::StatisticsRow::WinRate), "75%");
    EXPECT_EQ(Value(ui::StatisticsRow::DiamondsEarned), "x 6");
    EXPECT_EQ(Value(ui::StatisticsRow::HintsUsed), "5");

    // Two nodes are called ResetButton: this one in the window's panel, which only asks, and the
    // one in the question, which does the reset. Starting from the panel picks the first.
    engine::Node& reset = *In("StatisticsWindow", "Panel").FindChild("ResetButton");
    TapNode(reset);
    FinishFade();
    ASSERT_TRUE(Stats().questionCG->node().activeSelf()) << "it asks first";
    EXPECT_EQ(gm().statistics().values().matchesWon, 3);
    TapNode(In("ResetQuestion", "CancelButton"));
    FinishFade();
    EXPECT_FALSE(Stats().questionCG->node().activeSelf());
    EXPECT_EQ(gm().statistics().values().matchesWon, 3) << "cancelled: the record stays";

    TapNode(reset);
    FinishFade();
    // Counted just before the confirming tap, so the check below shows that the whole reset costs
    // one save and not one for each number.
    const int saves = tw.world->records().SaveCount();
    TapNode(In("ResetQuestion", "ResetButton"));
    FinishFade();
    EXPECT_EQ(gm().statistics().values(), StatisticsValues{});
    // The default of -1 would show up if the key were gone, so the reset has to leave a stored 0.
    EXPECT_EQ(tw.world->records().GetInt(Statistics::kMatchesWon, -1), 0);
    EXPECT_EQ(tw.world->records().SaveCount(), saves + 1);
    EXPECT_EQ(Value(ui::StatisticsRow::MatchesPlayed), "0");
    // With 0 matches played there is nothing to divide by, so a dash stands in place of a
    // percentage.
    EXPECT_EQ(Value(ui::StatisticsRow::WinRate), "\u2013") << "no match, no rate";
    TapNode(In("StatisticsWindow", "CloseButton"));
    FinishFade();
    EXPECT_FALSE(Stats().node().activeSelf());
    EXPECT_TRUE(menu().Settings->activeSelf()) << "back on the settings";
}

TEST_F(Settings, TheKeysWorkThePanelTheRecordAndTheQuestion) {
    // Follows one unbroken path, where each press starts from the focus the one before it left; a
    // new button in the panel can shift all the later steps.
    Key(engine::Key::Down); // the first arrow shows the focus, on the sound button
    EXPECT_EQ(Focused(), "SoundButton");
    Key(engine::Key::Down);
    EXPECT_EQ(Focused(), "rules_2") << "the match's choices come next, All Fives below the sound";
    Key(engine::Key::Enter);
    EXPECT_EQ(gm().chosenMode_, GameMode::FIVES);
    Key(engine::Key::Down);
    EXPECT_EQ(Focused(), "opponentLevel_1");
    Key(engine::Key::Down);
    EXPECT_EQ(Focused(), "matchTarget_25");
    // Moving the focus chooses nothing; the target changes to 50 only with the Enter that follows.
    Key(engine::Key::Left);
    EXPECT_EQ(Focused(), "matchTarget_50");
    Key(engine::Key::Enter);
    EXPECT_EQ(gm().scoreToWin, 50);
    Key(engine::Key::Down);
    EXPECT_EQ(Focused(), "lang_ES") << "the button below, not the one far to the side";
    Key(engine::Key::Down);
    Key(engine::Key::Left);
    EXPECT_EQ(Focused(), "lang_FR");
    Key(engine::Key::Enter);
    EXPECT_EQ(gm().language_, LanguageCode::FR);
    // Only the end of this way down is checked, not the buttons passed between the languages and
    // the statistics.
    for (int i = 0; i < 4; ++i) {
        Key(engine::Key::Down);
    }
    EXPECT_EQ(Focused(), "StatisticsButton");
    Key(engine::Key::Enter, 20);
    ASSERT_TRUE(Stats().node().activeSelf());
    EXPECT_EQ(Focused(), "CloseButton") << "the record's first button";
    // Up at the window's top button must leave the focus there, neither wrapping round nor
    // slipping to the settings behind.
    Key(engine::Key::Up);
    EXPECT_EQ(Focused(), "CloseButton") << "nothing above it";
    Key(engine::Key::Down);
    EXPECT_EQ(Focused(), "NextRecord") << "the arrows that page through the records";
    Key(engine::Key::Down);
    EXPECT_EQ(Focused(), "ResetButton");
    // Space presses the focused button just as Enter does elsewhere on this path.
    Key(engine::Key::Space, 20);
    ASSERT_TRUE(Stats().questionCG->node().activeSelf());
    EXPECT_EQ(Focused(), "CancelButton") << "the question offers to keep the record";
    // Cancel has the focus when the question opens, so an Enter pressed too quickly closes the
    // question and keeps the record.
    Key(engine::Key::Enter, 20);
    EXPECT_FALSE(Stats().questionCG->node().activeSelf());
    EXPECT_TRUE(Stats().node().activeSelf());
    Key(engine::Key::Escape, 20);
    EXPECT_FALSE(Stats().node().activeSelf());
    EXPECT_TRUE(menu().Settings->activeSelf()) << "one step back at a time";
    Key(engine::Key::Escape, 20);
    EXPECT_FALSE(menu().Settings->activeSelf());
    // The first Escape closed the record and the second the settings; this third one finds no
    // window open and must not leave the menu.
    Key(engine::Key::Escape, 20);
    EXPECT_EQ(gm().nextScene_, "") << "nothing behind the menu";
    Key(engine::Key::Enter);
    EXPECT_EQ(gm().nextScene_, "Game") << "Enter on the menu plays";
}

namespace {

// Keys on the bare menu, with no settings panel opened first. The default is 20 frames, enough for
// a window's fade, because the keys here open and close things.
struct MenuKeys : MenuFixture {
    void Key(engine::Key key, int frames = 20) {
        tw->input().QueueKey({key, false});
        tw.Frames(frames);
    }
};

} // namespace

TEST_F(MenuKeys, EscapeBacksOutOfTheShopAndTheTutorial) {
    Tap("ShopButton");
    FinishFade();
    ASSERT_TRUE(menu().changeThemeWindow->node().activeSelf());
    Key(engine::Key::Escape);
    EXPECT_FALSE(menu().changeThemeWindow->node().activeSelf());

    Tap("HowToPlayButton");
    ASSERT_TRUE(menu().howToPlay->activeSelf());
    Key(engine::Key::Enter); // the rules choice offers the classic pages first
    auto& tutorial = *menu().howToPlay->GetComponent<HowToPlayMenu>();
    EXPECT_FALSE(tutorial.initMenuObj->activeSelf());
    Key(engine::Key::Enter); // then the next page
    // Steps count from 0: the first Enter picked the rules and showed step 0, and the second moved
    // on to step 1.
    EXPECT_EQ(tutorial.currentStep, 1);
    Key(engine::Key::Escape);
    EXPECT_FALSE(menu().howToPlay->activeSelf());
    // Enter was pressed twice inside the tutorial; had either press reached the menu behind it, a
    // game would have been started.
    EXPECT_EQ(gm().nextScene_, "");
}
