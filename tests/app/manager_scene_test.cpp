// The manager across scenes: the one surviving copy, the fade overlay's scene change, the
// button helper, the store links and the object the first scene places.
#include "app/FadeFunctions.h"
#include "app/FadeOverlay.h"
#include "app/ManagerTestSupport.h"
#include "audio/AudioManager.h"
#include "engine/Ui.h"
#include "scenes/ManagerObject.h"
#include "support/TestWorld.h"
#include "texts/GameTextsContainer.h"
#include "texts/SetText.h"
#include <gtest/gtest.h>
#include <set>

using GM = GameManager;

namespace {

// Three tiny scenes: the first places the manager's object over a full-screen button.
struct SceneFixture : ::testing::Test {
    // The arrow reaches the engine world (scenes, input, scheduler), while the dot reaches what
    // that world was given, such as the platform facts and the preferences a test sets or
    // inspects.
    testing_support::TestWorld tw;
    int loads = 0;
    int behindClicks = 0;
    void SetUp() override {
        // The manager is reached through a static pointer, so one left behind by an earlier test
        // would be taken for this fixture's own.
        ASSERT_EQ(GameManager::Instance, nullptr);
        tw.platform.facts.assetsDir = DOMINOES_SOURCE_ASSETS;
        tw->scenes().RegisterScene("Splash", [this](engine::World& w, engine::Node& root) {
            AddButton(root, "Behind");
            BuildManagerObject(w, root);
        });
        tw->scenes().RegisterScene("MainMenu", [](engine::World& w, engine::Node& root) {
            root.AddChild("menu");
            BuildManagerObject(w, root); // a copy, as a scene started on its own would have
        });
        tw->scenes().RegisterScene(
            "Game", [](engine::World&, engine::Node& root) { root.AddChild("game"); });
        // The listener counts each scene that loads. The count goes back to zero only after Splash
        // has loaded and run a frame, so a test sees just the changes it causes itself.
        tw->scenes().AddSceneLoadedListener([this](const std::string&) { ++loads; });
        tw->scenes().LoadScene("Splash");
        tw->Frame();
        loads = 0;
    }
    void AddButton(engine::Node& root, const std::string& name) {
        engine::Node& n = root.AddChild(name);
        // Stretched over its parent, the button lies under the screen's centre, which is the point
        // TargetAtCentre probes.
        n.rect().Stretch();
        n.AddComponent<engine::Image>();
        n.AddComponent<engine::Button>().onClick = [this] {
            ++behindClicks;
        };
    }
    GameManager& gm() { return *GameManager::Instance; }
    engine::Node& overlay() { return *gm().changeSceneFade; }
    float OverlayAlpha() { return overlay().GetComponent<engine::FadeGroup>()->alpha; }
    // Asks the input system what a touch at the middle of the screen would reach. The point is in
    // pixels, half the width and half the height, and null is the answer the fade test expects
    // while the overlay takes the touches.
    engine::PointerTarget* TargetAtCentre() {
        return tw->input().TargetAt(
            {tw->screen().PixelWidth() * 0.5f, tw->screen().PixelHeight() * 0.5f});
    }
};

} // namespace

TEST_F(SceneFixture, TheManagerObjectIsPersistentAndOwnsTheSoundAndTexts) {
    ASSERT_NE(GameManager::Instance, nullptr);
    engine::Node& object = gm().node();
    // Hanging under the persistent root and not the scene's root is what lets the object outlive
    // the scene that built it.
    EXPECT_EQ(object.parent(), &tw->persistentRoot());
    EXPECT_EQ(AudioManager::Instance, object.GetComponent<AudioManager>());
    EXPECT_EQ(GameTextsContainer::Instance, object.GetComponent<GameTextsContainer>());
    EXPECT_TRUE(GameTextsContainer::Instance->texts_.HasLanguage(Texts::LanguageCode::IT));
    EXPECT_TRUE(tw.platform.screenAwake);
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_FALSE(gm().InfoMessage->activeSelf());
    // The rating link is the store address with the package id appended, while the other link is
    // its address unchanged.
    EXPECT_EQ(gm().rateAndroid, gm().storeAppPageAddress + tw.platform.facts.packageId);
    EXPECT_EQ(gm().moreGamesAndroid, gm().moreAppsAddress);
}

TEST_F(SceneFixture, TheSceneDataFillsEverySetting) {
    const GameManager& m = gm();
    ASSERT_EQ(m.themes.size(), 9u);
    // Starting at -1 lets the first theme's price of 0 pass the strict comparison, and two themes
    // at the same price would fail it.
    int lastPrice = -1;
    for (const Theme& t : m.themes) {
        EXPECT_GT(t.price, lastPrice) << "dearer as the list goes on";
        lastPrice = t.price;
    }
    EXPECT_EQ(m.themes[0].price, 0);
    EXPECT_EQ(m.themes[1].price, m.diamondsForWinning) << "one won match buys the first";
    EXPECT_EQ(m.colorDominoes.size(), 6u);
    // Putting the names in a set drops duplicates, so an image listed twice in place of another
    // would leave fewer than seven.
    EXPECT_EQ(std::set<std::string>(m.animalImages.begin(), m.animalImages.end()).size(), 7u);
    for (const auto& clip : {m.buttonClip, m.placePieceClip, m.themeSelectClip, m.themeCannotClip,
                             m.scoreClip, m.winClip, m.loseClip, m.menuBackMusic}) {
        // An assertion and not an expectation, since the next line reads through the pointer.
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->name.starts_with("sounds/"));
    }
    EXPECT_EQ(m.backMusics.size(), 3u);
    EXPECT_GE(m.backMusicIndex, 0);
    EXPECT_LT(m.backMusicIndex, 3);
    EXPECT_TRUE(overlay().GetComponent<FadeFunctions>()->transitionMusic);
}

TEST_F(SceneFixture, ASecondManagerObjectDisappearsAndTheFirstKeepsItsValues) {
    GameManager* first = GameManager::Instance;
    AudioManager* sound = AudioManager::Instance;
    // Diamonds, sound and device language are all moved away from what the first manager started
    // with, so a copy that took over or read its settings afresh would show in at least one of
    // them.
    first->AddDiamonds(3);
    sound->ToggleVolume();
    const auto language = first->language_;
    tw.platform.facts.deviceLanguage = "Spanish";
    // Taken after the changes above, so that their own saves are not blamed on the copy.
    const int saves = tw.prefs.SaveCount();

    tw->scenes().LoadScene("MainMenu");
    tw->Frame();
    tw->Frame();
    EXPECT_EQ(GameManager::Instance, first);
    EXPECT_EQ(AudioManager::Instance, sound);
    // A surplus copy could be left in two places, the scene it was built in or the persistent
    // root, so both are searched.
    EXPECT_EQ(tw->sceneRoot().FindChild("GameManager"), nullptr);
    int managers = 0;
    for (int i = 0; i < tw->persistentRoot().childCount(); ++i) {
        // The comparison adds 1 for a match and 0 otherwise.
        managers += tw->persistentRoot().child(i).name() == "GameManager";
    }
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(first->diamonds_, 3);
    EXPECT_EQ(first->language_, language);
    EXPECT_FALSE(sound->GetVolume());
    EXPECT_EQ(tw.prefs.SaveCount(), saves) << "the copy wrote nothing";
}

TEST_F(SceneFixture, TheFadeChangesTheSceneOnceWhileCoveredAndThenHidesItself) {
    // Checked before the fade starts: if the button could not be reached now, finding no target
    // during the fade would prove nothing.
    ASSERT_EQ(TargetAtCentre(),
              tw->sceneRoot().FindChild("Behind")->GetComponent<engine::Button>());
    gm().PressPlayButton();
    EXPECT_EQ(gm().nextScene_, "Game");
    // One channel, playing the transition's clip, is all that sounds after the press.
    ASSERT_EQ(AudioManager::Instance->fxSources_.size(), 1u);
    EXPECT_EQ(AudioManager::Instance->fxSources_[0]->clip,
              overlay().GetComponent<FadeFunctions>()->transitionMusic);

    // Two fades of 0.35 s take 21 frames each at 60 frames a second, and the hold adds 2, so 44
    // are expected and 41 to 47 pass.
    int frames = 0;
    float alphaAtChange = -1;
    // The limit of 120 frames ends the test if the overlay never hides itself.
    while (overlay().activeSelf() && frames < 120) {
        EXPECT_EQ(TargetAtCentre(), nullptr)
            << "frame " << frames << ": the overlay blocks touches";
        const int before = loads;
        tw->Frame();
        ++frames;
        // A load shows as a changed count across one frame, and the overlay's alpha is read
        // straight after that frame. With no load at all, alphaAtChange keeps its -1 and fails the
        // check for full cover.
        if (loads != before) {
            alphaAtChange = OverlayAlpha();
        }
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(tw->scenes().activeScene(), "Game");
    EXPECT_FLOAT_EQ(alphaAtChange, 1.0f);
    EXPECT_FALSE(overlay().activeSelf());
    // Two fades of 0.35 s and the hold; a frame or two of rounding either way.
    EXPECT_NEAR(frames, 21 + 2 + 21, 3);
    // The overlay's routine has to end along with the fade and not stay in the scheduler.
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 0);
}

TEST_F(SceneFixture, TheFadeFadesInAndOutSmoothly) {
    gm().FadeToChangeScene("Game");
    std::vector<float> alphas;
    while (overlay().activeSelf() && alphas.size() < 120) {
        tw->Frame();
        alphas.push_back(OverlayAlpha());
    }
    // The list is split at its first highest value: up to there alphas may not fall, from there on
    // they may not rise. Equal neighbours pass both checks, so 0.5, 1, 1, 0.5 is fine, with the
    // hold at 1 belonging to the second half.
    const auto peak = std::max_element(alphas.begin(), alphas.end());
    EXPECT_FLOAT_EQ(*peak, 1.0f);
    EXPECT_TRUE(std::is_sorted(alphas.begin(), peak + 1));
    EXPECT_TRUE(std::is_sorted(peak, alphas.end(), std::greater<>()));
}

TEST_F(SceneFixture, EachActivationOfTheOverlayChangesTheSceneAgain) {
    gm().PressPlayButton();
    // Sixty frames outlast the roughly 44 of a whole change, so the overlay is hidden again before
    // the next press activates it.
    tw.Frames(60);
    ASSERT_EQ(tw->scenes().activeScene(), "Game");
    gm().PressHomeButton(); // no round controller yet: only the fade home
    EXPECT_EQ(gm().nextScene_, "MainMenu");
    tw.Frames(60);
    EXPECT_EQ(tw->scenes().activeScene(), "MainMenu");
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(overlay().activeSelf());
}

TEST_F(SceneFixture, AnEffectStartedByTheTransitionFadesWithTheSceneItStartedIn) {
    // The clip is long so that an empty channel list after 60 frames comes from the scene change
    // and not from the sound reaching its end. It is set before the fade begins, because the
    // activation is what plays it.
    const auto clip = manager_support::Clip("long transition", 5);
    overlay().GetComponent<FadeFunctions>()->transitionMusic = clip;
    gm().FadeToChangeScene("Game");
    tw.Frames(60);
    EXPECT_TRUE(AudioManager::Instance->fxSources_.empty())
        << "tied to the scene it started in, it faded out after the change";
}

TEST_F(SceneFixture, RateAndMoreGamesClickAndOpenTheirLinks) {
    gm().PressRate();
    gm().PressMoreGames();
    EXPECT_EQ(tw.platform.openedLinks,
              (std::vector<std::string>{gm().rateAndroid, gm().moreGamesAndroid}));
    ASSERT_EQ(AudioManager::Instance->fxSources_.size(), 2u);
    for (const auto* channel : AudioManager::Instance->fxSources_) {
        EXPECT_EQ(channel->clip, gm().buttonClip);
    }
    // This list runs parallel to the effect channels, one flag for each, and both clicks are tied
    // to their scene.
    EXPECT_EQ(AudioManager::Instance->fxSources_SceneDependant, (std::vector<bool>{true, true}));
}

TEST_F(SceneFixture, SetButtonInteractionDimsTheLabelsOfTheDirectChildren) {
    engine::Node& node = tw->sceneRoot().AddChild("button");
    auto& button = node.AddComponent<engine::Button>();
    const engine::Color tint{0.2f, 0.4f, 0.6f, 1.0f};
    auto& first = node.AddChild("a").AddComponent<engine::Label>();
    auto& second = node.AddChild("b").AddComponent<engine::Label>();
    // Placed under "b", so this label is a grandchild of the button and should keep its colour.
    auto& deeper = node.child(1).AddChild("c").AddComponent<engine::Label>();
    first.color = second.color = deeper.color = tint;

    gm().SetButtonInteraction(button, false);
    EXPECT_FALSE(button.IsInteractable());
    // Only the alpha moves, from 1 to 0.5, and the tint's red, green and blue stay as they were.
    EXPECT_EQ(first.color, tint.WithAlpha(0.5f));
    EXPECT_EQ(second.color, tint.WithAlpha(0.5f));
    EXPECT_EQ(deeper.color, tint) << "only the button's direct children";

    gm().SetButtonInteraction(button, true);
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_EQ(first.color, tint);
    EXPECT_EQ(second.color, tint);
}

TEST(ManagerObject, TheInternalTestSettingShowsTheNoticeInTheActiveLanguage) {
    testing_support::TestWorld tw;
    tw.platform.facts.assetsDir = DOMINOES_SOURCE_ASSETS;
    tw.platform.facts.deviceLanguage = "Spanish";
    // The setting is made while the build is still open, so that it is already on when the manager
    // wakes. The device language is set earlier still, as the notice has to come out in Spanish.
    tw->lifecycle().BeginBuild();
    engine::Node& object = BuildManagerObject(*tw, tw->sceneRoot());
    object.GetComponent<GameManager>()->INTERNAL_TEST = true;
    tw->lifecycle().EndBuild();
    tw->Frame();
    engine::Node* info = GameManager::Instance->InfoMessage;
    ASSERT_TRUE(info->activeInHierarchy());
    // The code shows which text was asked for, and the label below shows that it was looked up in
    // Spanish.
    EXPECT_EQ(info->GetComponent<SetText>()->textCode, "internalTest");
    EXPECT_EQ(
        info->GetComponent<engine::Label>()->text,
        GameTextsContainer::Instance->texts_.GetText(Texts::LanguageCode::ES, "internalTest"));
}
