// The main menu: its start, the play buttons, the sound switch, the diamond label, the store
// links and the how-to-play window, all through taps on the built scene.
#include "menu/MenuFixture.h"
#include "texts/GameTextsContainer.h"
#include "ui/HowToPlayMenu.h"
#include "ui/TutoPiece.h"
#include <string>
#include <vector>

using menu_support::MenuFixture;
using GM = GameManager;

namespace {

// Tells a picture face from a pip face by sprite name. rfind with position 0 can match only at the
// very start, so "emoji:x" counts and "x emoji:" does not; one such image is enough.
bool HasEmojiPicture(const engine::Node& node) {
    std::vector<engine::Image*> images;
    node.GetComponentsInChildren(images);
    for (const engine::Image* image : images) {
        if (image->sprite.rfind("emoji:", 0) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST_F(MenuFixture, StartShowsTheVersionStoresTheThemeAndPlaysTheMenuMusic) {
    EXPECT_EQ(menu().versionText->text, "2.3.4");
    EXPECT_EQ(tw.prefs.GetInt(GM::PP_theme_______________, -1), gm().themeIndex_);
    ASSERT_NE(audio().musicSource_, nullptr);
    EXPECT_EQ(audio().musicSource_->clip, gm().menuBackMusic);
    EXPECT_TRUE(audio().IsMusicPlaying());
    EXPECT_FLOAT_EQ(audio().GetMusicVolume(), 1.0f);
}

struct PlayCase {
    const char* button;
    bool images;
    GameMode chosen; // the rule set the settings have chosen
};

// Joins the menu set-up with a table of cases, so each case runs on a newly built menu.
class PlayButtons : public MenuFixture, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayButtons, StartTheChosenRuleSetWithTheirTileFaces) {
    const PlayCase c = GetParam();
    gm().chosenMode_ = c.chosen;
    // The current rules start out different from the chosen ones, so the check after the tap
    // passes only if the press copies the choice: CLASSIC starts from BLOCKED, while BLOCKED and
    // FIVES start from CLASSIC.
    gm().gameMode_ = c.chosen == GameMode::CLASSIC ? GameMode::BLOCKED : GameMode::CLASSIC;
    // Starts from the opposite tile faces for the same reason: a press that left the flag alone
    // would fail.
    gm().isImages = !c.images;
    engine::Node& button = Find(c.button);
    EXPECT_EQ(HasEmojiPicture(button), c.images);
    EXPECT_EQ(button.GetComponentInChildren<TutoPiece>() != nullptr, !c.images);

    TapNode(button);
    EXPECT_EQ(gm().gameMode_, c.chosen);
    EXPECT_EQ(gm().isImages, c.images);
    // MenuFixture registers no game scene, so the test stops at the name of the next scene and the
    // fade that leads to it.
    EXPECT_EQ(gm().nextScene_, "Game");
    EXPECT_TRUE(gm().changeSceneFade->activeSelf());
    EXPECT_EQ(Playing(gm().buttonClip), 1);
}

// Both buttons are paired with all three rule sets, six cases in all, since the button decides the
// faces and the settings decide the rules.
INSTANTIATE_TEST_SUITE_P(Menu, PlayButtons,
                         ::testing::Values(PlayCase{"PlayPictures", true, GameMode::CLASSIC},
                                           PlayCase{"PlayPips", false, GameMode::CLASSIC},
                                           PlayCase{"PlayPictures", true, GameMode::BLOCKED},
                                           PlayCase{"PlayPips", false, GameMode::BLOCKED},
                                           PlayCase{"PlayPictures", true, GameMode::FIVES},
                                           PlayCase{"PlayPips", false, GameMode::FIVES}));

TEST_F(MenuFixture, TheSoundButtonSilencesAndRestoresTheMusic) {
    Tap("SettingsButton");
    ASSERT_TRUE(menu().Settings->activeSelf());
    engine::Node& sound = In("Settings", "SoundButton");
    // The tap that opened the settings may still be sounding, so the later check compares with
    // this count and not with zero.
    const int clicksBefore = Playing(gm().buttonClip);

    TapNode(sound);
    // The default of -1 is neither 0 nor 1, so a switch that stored nothing would fail here.
    EXPECT_EQ(tw.prefs.GetInt(GM::PP_audioOnOff__________, -1), 0);
    EXPECT_FALSE(audio().GetVolume());
    EXPECT_FLOAT_EQ(audio().GetMusicVolume(), 0.0f);
    EXPECT_EQ(menu().audioButton->sprite, menu().audioOFF);

    TapNode(sound);
    EXPECT_EQ(tw.prefs.GetInt(GM::PP_audioOnOff__________, -1), 1);
    EXPECT_FLOAT_EQ(audio().GetMusicVolume(), 1.0f);
    EXPECT_EQ(menu().audioButton->sprite, menu().audioON);
    EXPECT_EQ(Playing(gm().buttonClip), clicksBefore); // the switch has no click of its own

    TapNode(In("Settings", "CloseButton"));
    EXPECT_FALSE(menu().Settings->activeSelf());
}

TEST_F(MenuFixture, TheSettingsPanelClosesOnlyByItsButton) {
    Tap("SettingsButton");
    ASSERT_TRUE(menu().Settings->activeSelf());
    // Points are measured from the middle of the screen, whose edges lie at half its size: 0.4 of
    // the height and 0.45 of the width are still on it.
    const engine::Vec2 screen = tw->screen().Size();
    for (const engine::Vec2 outside :
         {engine::Vec2{0, screen.y * 0.4f}, // above the panel
          engine::Vec2{-screen.x * 0.45f, 0}, Find("PlayPictures").rect().WorldPosition().xy()}) {
        tw.Tap(outside);
        EXPECT_TRUE(menu().Settings->activeSelf()) << outside.x << "," << outside.y;
    }
    EXPECT_EQ(gm().nextScene_, "") << "the play button under the backdrop stays out of reach";
    TapNode(In("Settings", "CloseButton"));
    EXPECT_FALSE(menu().Settings->activeSelf());
}

TEST_F(MenuFixture, TheDiamondLabelFollowsTheCountEveryFrame) {
    // The same label is read before and after, so its text must be rewritten in place within one
    // frame.
    const auto& label = *In("TopBar", "Count").GetComponent<engine::Label>();
    EXPECT_EQ(label.text, "x 0"); // a first launch
    gm().diamonds_ = 17;
    tw.Frames(1);
    EXPECT_EQ(label.text, "x 17");
}

struct LinkCase {
    const char* button;
    // A pointer to a member, because the table of cases is made before any manager exists; the
    // link itself is read from the live manager with gm().*c.link.
    std::string GM::*link;
};

class StoreLinks : public MenuFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(StoreLinks, ClickTwiceAtOnceAndOpenTheirLink) {
    const LinkCase c = GetParam();
    Tap(c.button);
    // One tap sounds the click on two channels, while the next check allows only a single opened
    // link.
    EXPECT_EQ(Playing(gm().buttonClip), 2);
    ASSERT_EQ(tw.platform.openedLinks.size(), 1u);
    EXPECT_EQ(tw.platform.openedLinks.back(), gm().*c.link);
    // Without this, a link left empty on both sides would satisfy the comparison above.
    EXPECT_FALSE((gm().*c.link).empty());
}

INSTANTIATE_TEST_SUITE_P(Menu, StoreLinks,
                         ::testing::Values(LinkCase{"RateButton", &GM::rateAndroid},
                                           LinkCase{"MoreGamesButton", &GM::moreGamesAndroid}));

// A build with no store page (the desktop's, the browser's) offers neither link: the settings
// button has the row to itself, in its middle, and a tap where the links would be opens nothing.
TEST_F(MenuFixture, WithoutAStoreListingTheBottomRowHoldsTheSettingsAlone) {
    // Both places are noted before the reload, since the row built afterwards has no such buttons
    // to ask.
    const engine::Vec2 rateAt = Find("RateButton").rect().WorldPosition().xy();
    const engine::Vec2 moreAt = Find("MoreGamesButton").rect().WorldPosition().xy();
    // SetUp has already built a menu with the links in it, so the flag changes first and the menu
    // is then built a second time.
    tw.platform.facts.storeListing = false;
    tw->scenes().LoadScene(kMenuSceneName);
    tw->scenes().ApplyPendingScene();
    tw.Frames(1);
    engine::Node& row = Find("BottomRow");
    EXPECT_EQ(row.FindDescendant("RateButton"), nullptr);
    EXPECT_EQ(row.FindDescendant("MoreGamesButton"), nullptr);
    const engine::RectTransform& slot = In("BottomRow", "SettingsSlot").rect();
    EXPECT_FLOAT_EQ(slot.Size().x, row.rect().Size().x);
    EXPECT_NEAR(In("BottomRow", "SettingsButton").rect().WorldPosition().x,
                row.rect().WorldPosition().x, 0.01);
    tw.Tap(rateAt);
    tw.Tap(moreAt);
    EXPECT_TRUE(tw.platform.openedLinks.empty());
    // The slot spans the whole row, yet taps at the old places of the links must not open the
    // settings: the button itself does not reach that far.
    EXPECT_FALSE(menu().Settings->activeSelf());
    gm().PressRate(); // nor does anything else send the player to a store that is not there
    gm().PressMoreGames();
    EXPECT_TRUE(tw.platform.openedLinks.empty());
}

TEST_F(MenuFixture, HowToPlayOpensOnTheModeChoiceAndEachChoiceShowsItsOwnPages) {
    Tap("HowToPlayButton");
    ASSERT_TRUE(menu().howToPlay->activeSelf());
    auto& tutorial = *menu().howToPlay->GetComponent<HowToPlayMenu>();
    EXPECT_TRUE(tutorial.initMenuObj->activeSelf());
    EXPECT_FALSE(tutorial.nextButton->activeSelf());

    struct Choice {
        const char* button;
        GameMode mode;
        const char* firstPage;
        // Names the list of pages to look into, so one loop body can serve the three tutorials.
        std::vector<TutorialStep> HowToPlayMenu::*pages;
    };
    // ClassicButton comes last, so the window is left on the classic pages and the next button
    // after the loop turns 1/6 into 2/6.
    for (const Choice& c :
         {Choice{"BlockButton", GameMode::BLOCKED, "1/5", &HowToPlayMenu::blockTutorial},
          Choice{"FivesButton", GameMode::FIVES, "1/6", &HowToPlayMenu::fivesTutorial},
          Choice{"ClassicButton", GameMode::CLASSIC, "1/6", &HowToPlayMenu::classicTutorial}}) {
        // Returns to the mode choice from the pages of the round before; in the first round the
        // choice is already showing and must stay.
        TapNode(In("HowToPlay", "ChoiceButton"));
        EXPECT_TRUE(tutorial.initMenuObj->activeSelf());
        TapNode(In("HowToPlay", c.button));
        EXPECT_FALSE(tutorial.initMenuObj->activeSelf()) << c.button;
        EXPECT_EQ(tutorial.mode_, c.mode) << c.button;
        EXPECT_EQ(tutorial.pageText->text, c.firstPage) << c.button;
        EXPECT_TRUE((tutorial.*c.pages)[0].imgObj->activeSelf()) << c.button;
    }
    TapNode(*tutorial.nextButton);
    EXPECT_EQ(tutorial.pageText->text, "2/6");

    TapNode(In("HowToPlay", "CloseButton"));
    EXPECT_FALSE(menu().howToPlay->activeSelf());
    Tap("HowToPlayButton");
    EXPECT_EQ(tutorial.pageText->text, "2/6"); // the window keeps its page while hidden
}

// The All Fives pages, page by page: the text of each in the language shown, and the sums
// written by the pictures' tiles (the ends 4 and 6; the double across an end).
TEST_F(MenuFixture, TheAllFivesPagesExplainTheCountingPageByPage) {
    Tap("HowToPlayButton");
    auto& tutorial = *menu().howToPlay->GetComponent<HowToPlayMenu>();
    TapNode(In("HowToPlay", "FivesButton"));
    ASSERT_EQ(tutorial.totalSteps, 6);
    // Reads the language at each call, so the expected text is in the same language as the
    // window's.
    const auto Text = [&](const std::string& code) {
        return GameTextsContainer::Instance->texts_.GetText(gm().language_, code);
    };
    // Collects the texts of all labels in one page's picture, in the order the search finds them,
    // which the comparison of page 4's two sums depends on.
    const auto sums = [&](int page) {
        std::vector<std::string> out;
        std::vector<engine::Label*> labels;
        tutorial.fivesTutorial[static_cast<size_t>(page)].imgObj->GetComponentsInChildren(labels);
        for (const engine::Label* label : labels) {
            out.push_back(label->text);
        }
        return out;
    };
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        // Pages count from 0 but text codes and the page label from 1: page 0 is "tuto_Fives_1"
        // and "1/6".
        const std::string code = "tuto_Fives_" + std::to_string(page + 1);
        EXPECT_EQ(tutorial.pageText->text, std::to_string(page + 1) + "/6");
        EXPECT_EQ(tutorial.descText->text, TutorialPager::WithBlankLines(Text(code)));
        // The comparison above takes both sides from the same lookup, so it would pass even if the
        // lookup handed back the bare code; this check would not.
        EXPECT_NE(Text(code), code) << "a text of its own";
        EXPECT_TRUE(tutorial.fivesTutorial[static_cast<size_t>(page)].imgObj->activeSelf());
        // Six pages need five presses, so the loop ends with the last page showing.
        if (page < 5) {
            TapNode(*tutorial.nextButton);
        }
    }
    // The index counts from 0, so this is the page marked 2/6. The whole list is compared, so a
    // further label in the picture would fail too.
    EXPECT_EQ(sums(1), std::vector<std::string>{"4 + 6 = 10"});
    // The double counts both its halves: 5 + 5 from the double and 5 from the other end make 15.
    EXPECT_EQ(sums(2), std::vector<std::string>{"5 + 5 + 5 = 15"});
    EXPECT_EQ(sums(3), (std::vector<std::string>{"5 + 5 = 10", "4 + 6 = 10"}));
    EXPECT_NE(Text("tuto_Fives_5").find("13"), std::string::npos) << "the rounding, by example";
}
