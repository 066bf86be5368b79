// The game scene's windows served by the round controller: the options window and its panels,
// the in-game theme panel and the rate prompt.
#include "scenes/GameWindows.h"
#include "table/Game.h"
#include "ui/HowToPlayGame.h"
#include "ui/OptionsWindow.h"
#include "ui/RateWindow.h"
#include "ui/ThemeButton.h"
#include "ui/ThemeOffer.h"
#include "ui/UiFixture.h"

using GM = GameManager;
using ui_support::UiFixture;

namespace {

// Builds the two windows around a disabled Game, which serves their buttons through
// game->windows() without a round running. SetUp hands the built objects out through the captured
// members; the root is returned only because Build needs a reference.
struct WindowsFixture : UiFixture {
    Game* game = nullptr;
    OptionsWindow* options = nullptr;
    RateWindow* rate = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        Build([this](engine::Node& root) -> engine::Node& {
            game = &root.AddChild("Game").AddComponent<Game>();
            game->manager = &gm();
            game->enabled = false; // no round: only its windows are under test
            options = &BuildOptionsWindow(root, *game, &gm());
            rate = &BuildRateWindow(root, *game, &gm());
            return root;
        });
        tw.Frames(1);
    }
    engine::Node& In(engine::Node& parent, const std::string& name) {
        engine::Node* node = parent.FindDescendant(name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
    // Long enough for a panel change to end: after 3 or 4 frames the tests below still find it
    // under way.
    void Finish() { tw.Frames(15); }
    void Open() {
        game->windows().PressOptionsButton();
        Finish();
    }
    // The number of effect sources held by the audio manager; a click shows as one more.
    int Effects() { return static_cast<int>(audio().fxSources_.size()); }
    // Child i belongs to theme i. The container is filled on the first opening, so Open has to
    // come before this.
    ThemeButton& Button(int i) {
        return *options->themeButtonsContainer->node().child(i).GetComponent<ThemeButton>();
    }
};

} // namespace

TEST_F(WindowsFixture, TheSoundBarShowsWhileTheSoundIsOff) {
    audio().SetVolume(false);
    Open();
    ASSERT_TRUE(options->node().activeSelf());
    EXPECT_TRUE(options->audioBarObj->activeSelf());
    TapNode(In(options->node(), "SoundButton"));
    EXPECT_FALSE(options->audioBarObj->activeSelf());
    EXPECT_TRUE(audio().GetVolume());
    // The -1 fallback tells a stored value from a key that was never written.
    EXPECT_EQ(tw.prefs.GetInt(GM::PP_audioOnOff__________, -1), 1);
}

TEST_F(WindowsFixture, TheWindowIsInertWhileItFadesAndHidesWhenClosed) {
    game->windows().PressOptionsButton();
    // Three frames in, the fade has begun but not ended: something is visible, yet nothing may be
    // pressed.
    tw.Frames(3);
    EXPECT_FALSE(options->CG->interactable);
    EXPECT_GT(options->CG->alpha, 0.0f);
    Finish();
    EXPECT_TRUE(options->CG->interactable);
    EXPECT_TRUE(options->optionsMenuOnlyMenuCG->interactable);
    EXPECT_FLOAT_EQ(options->backgroundCG->alpha, 1.0f);
    TapNode(In(options->node(), "CloseButton"));
    Finish();
    EXPECT_FALSE(options->node().activeSelf());
}

TEST_F(WindowsFixture, TheThemePanelIsRememberedAcrossARoundStart) {
    Open();
    TapNode(In(options->node(), "ThemesButton"));
    Finish();
    EXPECT_FLOAT_EQ(options->themesMenuCG->alpha, 1.0f);
    EXPECT_TRUE(options->themesMenuCG->interactable);
    EXPECT_FALSE(options->optionsMenuCG->interactable);

    options->node().SetActive(false); // what a round start does
    tw.Frames(1);
    // Hiding the window does not reset the panel choice, so this opening goes straight to the
    // themes. The child count then also shows that the second opening added no further buttons.
    Open();
    EXPECT_FLOAT_EQ(options->themesMenuCG->alpha, 1.0f);
    EXPECT_FLOAT_EQ(options->optionsMenuCG->alpha, 0.0f);
    EXPECT_EQ(options->themeButtonsContainer->node().childCount(),
              static_cast<int>(gm().themes.size())); // built once, on the first opening

    TapNode(In(options->node(), "BackButton"));
    Finish();
    EXPECT_FLOAT_EQ(options->optionsMenuCG->alpha, 1.0f);
    EXPECT_TRUE(options->optionsMenuCG->interactable);
    EXPECT_FALSE(options->themesMenuCG->interactable);
}

TEST_F(WindowsFixture, TheOptionsButtonsAreInertUnderTheHowToPlayWindow) {
    Open();
    TapNode(In(options->node(), "HowToPlayButton"));
    Finish();
    HowToPlayGame& tutorial = *options->howToPlayWindow;
    ASSERT_TRUE(tutorial.node().activeSelf());
    EXPECT_EQ(tutorial.pageText->text, "1/6");
    EXPECT_TRUE(tutorial.controlsCG->interactable);
    auto& themesButton = *In(options->node(), "ThemesButton").GetComponent<engine::Button>();
    EXPECT_FALSE(themesButton.IsInteractable());
    options->PressChangeThemeButton(); // even a direct press changes nothing visible yet
    Finish();
    // Undoes the direct press above, so that the options panel is the current one again when the
    // tutorial closes.
    options->PressBackButton();
    Finish();

    TapNode(*tutorial.nextButton);
    EXPECT_EQ(tutorial.pageText->text, "2/6");
    TapNode(In(tutorial.node(), "CloseButton"));
    Finish();
    EXPECT_FALSE(tutorial.node().activeSelf());
    EXPECT_TRUE(themesButton.IsInteractable());
    options->PressHowToPlayButton();
    Finish();
    EXPECT_EQ(tutorial.pageText->text, "1/6"); // every opening starts on the first page
}

// One tap on theme 2. The changes flag says whether it ends up selected; answer names the button
// to tap in the question, and nullptr means that no question may appear.
struct GameBuyCase {
    int price;
    int diamonds;
    bool owned;
    bool changes;
    const char* answer = nullptr; // to the question a purchase asks first
};

class GameThemes : public WindowsFixture, public ::testing::WithParamInterface<GameBuyCase> {};

// Silent but for the question a purchase asks first (its answer clicks, as every button of a
// question does): an owned theme is selected at once, one not affordable is refused outright.
TEST_P(GameThemes, SelectOrBuySilentlyOnceAsked) {
    const GameBuyCase c = GetParam();
    gm().themes[2].price = c.price;
    gm().themes[2].acquired = c.owned;
    gm().diamonds_ = c.diamonds;
    Open();
    TapNode(In(options->node(), "ThemesButton"));
    Finish();
    // Both counts are taken after the panel has opened, so opening it cannot hide or fake what the
    // tap itself does.
    int effects = Effects();
    const int saves = tw.prefs.SaveCount();

    TapNode(Button(2).node());
    EXPECT_EQ(Effects(), effects);
    ASSERT_EQ(options->themeOffer->IsAsking(), c.answer != nullptr);
    if (c.answer != nullptr) {
        Finish();
        EXPECT_EQ(gm().diamonds_, c.diamonds) << "nothing is bought before the answer";
        EXPECT_EQ(tw.prefs.SaveCount(), saves);
        TapNode(In(options->themeOffer->node(), c.answer));
        effects += 1; // the answer's click
        EXPECT_EQ(Effects(), effects);
        EXPECT_FALSE(options->themeOffer->IsAsking());
    }
    // Theme 0 is selected at the start, so a refusal or a cancel leaves index 0.
    EXPECT_EQ(gm().themeIndex_, c.changes ? 2 : 0);
    EXPECT_EQ(Button(2).selectedObj->activeSelf(), c.changes);
    EXPECT_EQ(Button(0).selectedObj->activeSelf(), !c.changes);
    if (!c.changes) {
        EXPECT_EQ(tw.prefs.SaveCount(), saves);
        EXPECT_EQ(gm().diamonds_, c.diamonds);
        return;
    }
    EXPECT_EQ(tw.prefs.GetInt(GM::PP_theme_______________, -1), 2);
    // Buying takes the price, 6 - 6 = 0; selecting an owned theme costs nothing, so 0 diamonds are
    // enough.
    EXPECT_EQ(gm().diamonds_, c.owned ? c.diamonds : c.diamonds - c.price);
    // One digit for each theme, 1 for acquired: buying theme 2 sets the third digit. The owned
    // case was marked only in memory, and selecting it does not write the list, so the stored
    // string keeps just theme 0.
    EXPECT_EQ(tw.prefs.GetString(GM::PP_acquiredThemes______), c.owned ? "100000000" : "101000000");
}

// One diamond short is refused without a question; the exact price is enough; a cancel changes
// nothing; ownership outweighs an empty purse.
INSTANTIATE_TEST_SUITE_P(Game, GameThemes,
                         ::testing::Values(GameBuyCase{6, 5, false, false},
                                           GameBuyCase{6, 6, false, true, "ConfirmButton"},
                                           GameBuyCase{6, 6, false, false, "CancelButton"},
                                           GameBuyCase{6, 0, true, true}));

TEST_F(WindowsFixture, TheRatePromptShowsOnceAndIsMarkedBeforeTheAnswer) {
    game->windows().EnableRateWindow(true);
    EXPECT_TRUE(rate->node().activeSelf());
    // The mark is stored on showing, so a player who leaves without answering is not asked again.
    EXPECT_EQ(tw.prefs.GetInt(GM::PP_rateWindowShown_____, -1), 1);
    const int saves = tw.prefs.SaveCount();
    tw.Frames(20);
    TapNode(In(rate->node(), "NoButton"));
    EXPECT_FALSE(rate->node().activeSelf());
    EXPECT_TRUE(tw.platform.openedLinks.empty());

    // The stored mark makes the second request do nothing. The unchanged save count also covers
    // the No tap, which has nothing left to store.
    game->windows().EnableRateWindow(true);
    tw.Frames(2);
    EXPECT_FALSE(rate->node().activeSelf());
    EXPECT_EQ(tw.prefs.SaveCount(), saves);
}

struct AnswerCase {
    const char* button;
    bool opensLink;
    int clicks;
};

class RateAnswers : public WindowsFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RateAnswers, CloseThePrompt) {
    const AnswerCase c = GetParam();
    gm().buttonClip = ui_support::Clip("button", 0.5f);
    game->windows().EnableRateWindow(true);
    tw.Frames(2);
    TapNode(In(rate->node(), c.button));
    EXPECT_FALSE(rate->node().activeSelf());
    // Compared with no earlier count taken, so showing the prompt must be silent too. Yes is
    // expected to leave two sources and No one.
    EXPECT_EQ(Effects(), c.clicks);
    EXPECT_EQ(tw.platform.openedLinks.size(), c.opensLink ? 1u : 0u);
    if (c.opensLink) {
        EXPECT_EQ(tw.platform.openedLinks[0], gm().rateAndroid);
    }
    tw.Frames(20);
    EXPECT_FALSE(rate->node().activeSelf()); // the routine the answer started left it hidden
}

INSTANTIATE_TEST_SUITE_P(Rate, RateAnswers,
                         ::testing::Values(AnswerCase{"YesButton", true, 2},
                                           AnswerCase{"NoButton", false, 1}));

TEST_F(WindowsFixture, APanelChangeCutShortByARoundStartLeavesAUsablePanel) {
    Open();
    TapNode(In(options->node(), "ThemesButton"));
    tw.Frames(4); // mid-way through the cross-fade
    options->node().SetActive(false);
    tw.Frames(1);
    Open();
    const bool themesLive = options->themesMenuCG->interactable;
    // Which panel wins is left open, as the cut falls inside the fade. What counts is that exactly
    // one takes input and that this one is fully opaque, not stuck half faded.
    EXPECT_NE(themesLive, options->optionsMenuCG->interactable);
    EXPECT_FLOAT_EQ((themesLive ? options->themesMenuCG : options->optionsMenuCG)->alpha, 1.0f);
}
