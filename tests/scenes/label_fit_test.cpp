// Every label of every screen, in every language of the text table, at a phone, a tall phone
// and a tablet size, laid out with the game's own fonts: each text must fit its box without
// shrinking below its floor, stay on the screen, and keep clear of the pictures and texts
// around it. A failure names the screen, the label, the language and by how much it is off.
// This is the guard for every text added later.
#include "app/GameManager.h"
#include "app/MainMenu.h"
#include "app/ProgressNotice.h"
#include "app/Statistics.h"
#include "board/EndGameWindow.h"
#include "board/EndRoundWindow.h"
#include "board/MatchResultPanel.h"
#include "board/PassBubble.h"
#include "board/PlayPointsTag.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "platform/Fonts.h"
#include "platform/MakeBackend.h"
#include "platform/TextLayout.h"
#include "scenes/GameWindows.h"
#include "scenes/LabelAudit.h"
#include "scenes/MenuScene.h"
#include "scenes/Scenes.h"
#include "support/SavedMatches.h"
#include "table/Game.h"
#include "table/ReplayView.h"
#include "texts/LanguageCode.h"
#include "ui/ChangeThemeWindow.h"
#include "ui/HowToPlayGame.h"
#include "ui/HowToPlayMenu.h"
#include "ui/OptionsWindow.h"
#include "ui/QuestionWindow.h"
#include "ui/RateWindow.h"
#include "ui/StatisticsWindow.h"
#include "ui/ThemeOffer.h"
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A record to watch, as the round stands: its hands and stock, and the opponent's pass.
RoundRecord RecordOfOneMove(const RoundState& round) {
    RoundRecord record = RoundRecord::Of(round);
    record.moves.push_back({Player::IA, Pass{}});
    return record;
}

using Texts::LanguageCode;

// Runs the menu and the game through their windows once for each pairing of screen size and
// language, and audits the labels at each stop. The fixture builds a fresh world per test on fonts
// shared by the suite, loads the first scene so that GameManager exists, then sets the language. A
// test opens a window, lets it settle and calls Check(), which gathers faults rather than
// stopping, and TearDown() reports them together. Order matters within a test: a window left open
// would be audited again with the next screen.
struct Size {
    int w, h;
};

struct Param {
    Size size;
    LanguageCode language;
};

// Gives, for instance, "540x960_" followed by the language's name. It serves as the test's name,
// the prefix of each failure and the start of each picture's file name, so it must be unique per
// parameter and hold only letters, digits and underscores, as GoogleTest requires of test names.
std::string Name(const Param& p) {
    return std::to_string(p.size.w) + "x" + std::to_string(p.size.h) + "_" +
           std::string(Texts::LanguageName(p.language));
}

class LabelFit : public ::testing::TestWithParam<Param> {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto files = platform::FindFontFiles(DOMINOES_ASSETS, &error);
        ASSERT_TRUE(files) << error;
        // Ownership leaves the smart pointer here for a static raw one, so the fonts are opened
        // once for all parameters. TearDownTestSuite() must delete them.
        fonts_ = platform::FontLibrary::Open(*files, &error).release();
        ASSERT_NE(fonts_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }

    void SetUp() override {
        ASSERT_EQ(GameManager::Instance, nullptr);
        platform_.facts.assetsDir = DOMINOES_ASSETS;
        platform_.facts.version = "10.20.300"; // longer than any real one
        measurer_ = std::make_unique<platform::SdlTextMeasurer>(*fonts_);
        world_ = std::make_unique<engine::World>(
            engine::WorldServices{measurer_.get(), &audio_, &platform_, &prefs_, &bytes_, &random_},
            true);
        world_->SetScreenPixels(GetParam().size.w, GetParam().size.h);
        // To look at what is checked: DOMINOES_LABEL_SHOTS=folder saves each screen as a PNG,
        // without the testers' overlays that are otherwise checked over every screen.
        const char* folder = std::getenv("DOMINOES_LABEL_SHOTS");
        const bool overlays = folder == nullptr;
        RegisterAllScenes(*world_, {overlays, overlays, {}});
        world_->scenes().LoadScene(FirstSceneName());
        world_->scenes().ApplyPendingScene();
        GameManager::Instance->language_ = GetParam().language;
        if (folder != nullptr) {
            shots_ = folder;
            platform::BackendOptions options;
            options.headless = true;
            options.width = GetParam().size.w;
            options.height = GetParam().size.h;
            options.assetsDir = DOMINOES_ASSETS;
            options.dataDir = ::testing::TempDir();
            std::string error;
            painter_ = platform::MakeBackend(options, &error);
            ASSERT_NE(painter_, nullptr) << error;
        }
        GameManager::Instance->diamonds_ = 999;
        Frames(1);
    }

    void TearDown() override {
        // The world goes first, while the services it points to still exist.
        world_.reset();
        painter_.reset();
        std::string all;
        for (const std::string& f : failures_) {
            all += "\n  " + f;
        }
        // A single expectation lists every fault gathered, so one run shows all the labels to mend
        // instead of just the first.
        EXPECT_TRUE(failures_.empty()) << failures_.size() << " labels do not fit:" << all;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world_->Frame();
        }
    }
    // Long enough for every window fade (0.2 to 0.3 s) and sliding reveal to finish.
    void Settle() { Frames(30); }
    engine::World& w() { return *world_; }
    engine::RecordingPlatform& platform() { return platform_; }
    template <class T> T* Find() { return w().sceneRoot().GetComponentInChildren<T>(); }
    void Load(const std::string& scene) {
        w().scenes().LoadScene(scene);
        w().scenes().ApplyPendingScene();
        Settle();
    }

    // Audits the world exactly as it stands, so the caller must first let fades and reveals
    // finish. The screen's name goes into the failure text and the picture's file name; a name
    // used twice in a test would overwrite the earlier picture.
    void Check(const std::string& screen) {
        if (painter_) {
            engine::DrawList list;
            w().BuildDrawList(list);
            std::string file = Name(GetParam()) + "_" + screen;
            for (char& c : file) {
                // Keeps the file name plain: "main menu, a match to continue" becomes
                // "main-menu--a-match-to-continue".
                c = std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '-';
            }
            painter_->SaveScreenshot(list, shots_ + "/" + file + ".png");
        }
        for (const std::string& fault : label_audit::AuditLabels(w(), *fonts_)) {
            // One line per fault: a label that does not fit shows on every screen after it.
            if (reported_.insert(fault).second) {
                failures_.push_back("[" + Name(GetParam()) + "] " + screen + ": " + fault);
            }
        }
    }

private:
    static platform::FontLibrary* fonts_;
    std::unique_ptr<platform::SdlTextMeasurer> measurer_;
    engine::HeadlessAudio audio_;
    engine::RecordingPlatform platform_;
    engine::PreferenceStore prefs_;
    // Fixed seeds make the deal the same on every run, so a failure can be repeated.
    engine::SeededByteSource bytes_{7};
    engine::IntRandom random_{7};
    // Declared after the services, so that it is also destroyed before them if TearDown() has not
    // already released it.
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Backend> painter_; // only to save the screens as pictures
    std::string shots_;
    std::vector<std::string> failures_;
    std::set<std::string> reported_;
};

platform::FontLibrary* LabelFit::fonts_ = nullptr;

// Each page of a how-to-play window, for the pages of one rule set.
void ForEachPage(TutorialPager& pager, const std::function<void(int)>& check) {
    // The pager must stand on its first page when this starts. Next is pressed between pages but
    // not after the last: four pages mean four checks, numbered 1 to 4, and three presses.
    for (int page = 0; page < pager.totalSteps; ++page) {
        check(page + 1);
        if (page + 1 < pager.totalSteps) {
            pager.PressNext();
        }
    }
}

TEST_P(LabelFit, TheSplashAndTheMenuWithItsWindows) {
    Frames(40); // the splash's title is fading in
    Check("splash");
    // The notice of a run that keeps no progress, with each reason it gives, over the splash.
    auto& notice = *GameManager::Instance->node().GetComponentInChildren<ProgressNotice>();
    for (const char* reason : {"notKept_unreadable", "notKept_inUse", "notKept_noFolder",
                               "notKept_noLastingStorage", "notKept_otherTab"}) {
        notice.Show(reason);
        Settle();
        Check(std::string("progress notice, ") + reason);
        notice.node().SetActive(false); // it would sit over the screens checked next
    }
    // The notice of a save that failed, with each reason it gives, and of saving back.
    for (const int error : {ENOSPC, EACCES, EMFILE, ENOENT, EIO, 0}) {
        if (error != 0) {
            notice.ShowSaveFailed(error);
        } else {
            notice.ShowSavingBack();
        }
        Settle();
        Check("save notice, " + (error != 0 ? ProgressNotice::FailureCode(error) : "back"));
        notice.node().SetActive(false);
    }
    // And every other notice the game or its platform gives.
    const engine::Notice others[] = {{"storeSetAside", "setAside_prefs"},
                                     {"storeSetAside", "setAside_stats"},
                                     {"storeSetAside", "setAside_match"},
                                     {"storageTakenOver", "storageTakenOver_detail"},
                                     {"storageAtRisk", "storageAtRisk_detail"},
                                     {"optionIgnored", "optionIgnored_detail"},
                                     {"installHowTitle", "installHowDetail"},
                                     {"progressSaved", "progressSaved_detail"},
                                     {"progressLoaded", "progressLoaded_detail"},
                                     {"progressNotLoaded", "progressRefused_notProgress"},
                                     {"progressNotLoaded", "progressRefused_damaged"},
                                     {"progressNotLoaded", "progressRefused_newer"},
                                     {"progressNotLoaded", "progressLoadUnfinished"},
                                     {"progressNotLoaded", "notKept_otherTab"},
                                     {"progressNotLoaded", "saveFailed_notAllowed"},
                                     {"progressFileNotMade", "notKept_otherTab"},
                                     {"progressFileNotMade", "notKept_noLastingStorage"}};
    for (const engine::Notice& other : others) {
        notice.Show(other);
        Settle();
        Check("notice " + other.headline + ", " + other.detail);
        notice.node().SetActive(false);
    }
    // A saved match to continue: early on, when its line is short and set large, and with the
    // longest round and totals a match reaches.
    SavedMatch saved = testing_support::MidwayMatch();
    for (const auto& [round, totals] : {std::pair{3, std::array<int32_t, 2>{12, 36}},
                                        std::pair{99, std::array<int32_t, 2>{99, 99}}}) {
        saved.round.round = round;
        saved.round.totals = totals;
        GameManager::Instance->savedMatch_ = saved;
        Load(kMenuSceneName);
        ASSERT_NE(Find<MainMenu>(), nullptr);
        ASSERT_TRUE(Find<MainMenu>()->continueButton->activeInHierarchy());
        Check("main menu, a match to continue, round " + std::to_string(round));
    }
    Find<MainMenu>()->PlayClassicButton();
    Settle();
    ASSERT_TRUE(Find<MainMenu>()->abandonQuestion->IsAsking());
    Check("main menu, giving the match up");
    GameManager::Instance->savedMatch_.reset();
    Load(kMenuSceneName);
    Check("main menu");
    ASSERT_NE(Find<MainMenu>(), nullptr);
    MainMenu& menu = *Find<MainMenu>();
    menu.PressOpenSettings();
    Settle();
    ASSERT_TRUE(menu.Settings->activeInHierarchy());
    Check("menu settings");
    // Where the browser offers installing, the statistics share their row with it.
    menu.PressCloseSettings();
    Settle();
    platform().offer = engine::InstallOffer::Prompt;
    menu.PressOpenSettings();
    Settle();
    ASSERT_TRUE(menu.Settings->FindChild("Panel")->FindChild("InstallButton")->activeSelf());
    Check("menu settings, install offered");
    // The record with counts far beyond any real one, so every value has its widest text.
    for (const char* key :
         {Statistics::kMatchesWon, Statistics::kMatchesLost, Statistics::kCurrentStreak,
          Statistics::kBestStreak, Statistics::kRoundsWon, Statistics::kRoundsLost,
          Statistics::kBestRoundScore, Statistics::kDiamondsEarned, Statistics::kHintsUsed}) {
        w().records().SetInt(key, 99999);
    }
    GameManager::Instance->statistics().Load();
    menu.PressStatisticsButton();
    Settle();
    ASSERT_TRUE(menu.statisticsWindow->node().activeInHierarchy());
    for (int page = 0; page < kRecordKinds; ++page) { // each record's name heads the window
        Check("statistics, record " + std::to_string(page));
        menu.statisticsWindow->PressNextKind();
    }
    menu.statisticsWindow->PressResetButton();
    Settle();
    ASSERT_TRUE(menu.statisticsWindow->questionCG->node().activeInHierarchy());
    Check("statistics, reset question");
    menu.statisticsWindow->PressCancelReset();
    menu.statisticsWindow->PressCloseButton();
    Settle();
    menu.PressChangeThemeButton();
    Settle();
    ASSERT_TRUE(menu.changeThemeWindow->node().activeInHierarchy());
    Check("theme shop");
    menu.PressThemeButton(8); // the dearest: the widest price
    Settle();
    ASSERT_TRUE(menu.themeOffer->IsAsking());
    Check("theme shop, buying");
    menu.themeOffer->question->PressCancelButton();
    menu.PressCloseChangeThemeButton();
    Settle();
    menu.PressHowToPlayButton();
    Settle();
    ASSERT_TRUE(menu.howToPlay->activeInHierarchy());
    Check("how to play, choice of rules");
    auto& tutorial = *menu.howToPlay->GetComponent<HowToPlayMenu>();
    for (const bool blocked : {false, true}) {
        tutorial.Initialize();
        blocked ? tutorial.PressBlocked() : tutorial.PressClassic();
        Settle();
        ForEachPage(tutorial, [&](int page) {
            Frames(2);
            Check(std::string("how to play, ") + (blocked ? "block" : "classic") + " page " +
                  std::to_string(page));
        });
    }
    // Where the platform hands files over (a browser), the progress file's two buttons too.
    platform().facts.progressFiles = true;
    Load(kMenuSceneName);
    MainMenu& withFiles = *Find<MainMenu>();
    withFiles.PressOpenSettings();
    Settle();
    withFiles.PressStatisticsButton();
    Settle();
    ASSERT_NE(withFiles.statisticsWindow->node().FindDescendant("LoadProgressButton"), nullptr);
    Check("statistics, with the progress file's buttons");
    withFiles.statisticsWindow->PressCloseButton();
    Settle();
}

TEST_P(LabelFit, TheGameScreenLateInAMatchAndItsWindows) {
    GameManager::Instance->isImages = true;
    Load("Game");
    ASSERT_NE(Find<Game>(), nullptr);
    Game& game = *Find<Game>();
    game.saves().SetStanding(99, {99, 99});
    game.roundEnd().SetTexts();
    Frames(2);
    Check("game screen, round 99");

    RemainingPiecesWindow& stock = *game.remainingPiecesWindow;
    for (const bool forIA : {false, true}) {
        stock.node().SetActive(true);
        stock.CG->alpha = 1;
        stock.SetTitleText(forIA);
        Frames(1);
        Check(forIA ? "stock window, the rival draws" : "stock window, you draw");
    }
    stock.node().SetActive(false);

    for (const bool won : {true, false}) {
        RoundScored shown; // as the round stands, scored or not
        shown.playerWins = won;
        shown.totals = game.Table().totals;
        shown.blocked = EndedBlocked(game.Table());
        game.StartRoutine(game.roundEnd().CR_EnableEndRoundWindow(shown));
        game.endRoundScores->SetTexts(won ? 0 : 21, won ? 21 : 0, game.Table().totals[1],
                                      game.Table().totals[0]); // the winner's crown shows
        Settle();
        ASSERT_TRUE(game.endRoundWindow->activeInHierarchy());
        // Both hands still hold their tiles: the round shows as blocked.
        ASSERT_TRUE(game.endRoundWindow->FindDescendant("BlockedTag")->activeInHierarchy());
        game.replayView->Offer(RecordOfOneMove(game.Table())); // "Watch again" shows
        Check(won ? "end of round, won" : "end of round, lost");
        if (won) {
            auto& look = *game.endRoundWindow->GetComponent<EndGameWindow>();
            look.PressRestartButton();
            Settle();
            ASSERT_TRUE(look.restartQuestion->IsAsking());
            Check("end of round, restart question");
            look.restartQuestion->PressCancelButton();
        }
        game.endRoundWindow->SetActive(false);
    }
    game.replayView->Open(RecordOfOneMove(game.Table()));
    game.replayView->rivalPassed->SetActive(true); // its mark with a word on it
    Settle();
    ASSERT_TRUE(game.replayView->IsOpen());
    Check("watching the round again");
    game.replayView->PressBack();
    for (const bool won : {true, false}) {
        game.matchResultPanel->Show(won, won ? 120 : 99, won ? 99 : 120, won ? 2 : 0, true);
        Settle();
        ASSERT_TRUE(game.matchResultPanel->IsShown());
        Check(won ? "match result, won, blocked" : "match result, lost, blocked");
        game.matchResultPanel->Hide();
    }

    { // All Fives: the pips and the round's end's points under the totals; a play's "+20"
        RoundScored shown;
        shown.totals = game.Table().totals;
        game.StartRoutine(game.roundEnd().CR_EnableEndRoundWindow(shown));
        game.endRoundScores->SetFivesEnd({168, 168}, {170, 170}); // the most a round leaves
        Settle();
        Check("end of round, All Fives");
        game.endRoundWindow->SetActive(false);
        game.playPointsTag->Show(20, {0, 0, 0});
        Frames(20);
        ASSERT_TRUE(game.playPointsTag->IsShown());
        Check("a play's points");
        game.playPointsTag->Hide();
    }
    for (PassBubble* bubble : game.passBubbles) {
        bubble->Show();
    }
    Frames(20); // faded in, not yet out
    ASSERT_TRUE(game.passBubbles[0]->IsShown() && game.passBubbles[1]->IsShown());
    Check("both sides pass");
    for (PassBubble* bubble : game.passBubbles) {
        bubble->Hide();
    }

    w().input().SetFocused(false);
    Frames(1);
    ASSERT_TRUE(w().sceneRoot().FindDescendant("Veil")->activeInHierarchy());
    Check("paused");
    w().input().SetFocused(true);
    w().input().QueueKey({engine::Key::Escape, false});
    Frames(1);
    ASSERT_FALSE(w().sceneRoot().FindDescendant("Veil")->activeInHierarchy());

    game.windows().PressOptionsButton();
    Settle();
    ASSERT_TRUE(game.optionsWindow->node().activeInHierarchy());
    Check("options window");
    OptionsWindow& options = *game.optionsWindow;
    options.PressNewMatchButton();
    Settle();
    ASSERT_TRUE(options.newMatchQuestion->IsAsking());
    Check("options window, a new match");
    options.newMatchQuestion->PressCancelButton();
    options.PressChangeThemeButton();
    Settle();
    Check("options window, themes");
    game.windows().PressThemeButton(8);
    Settle();
    ASSERT_TRUE(options.themeOffer->IsAsking());
    Check("options window, buying a theme");
    options.themeOffer->question->PressCancelButton();
    options.PressBackButton();
    Settle();
    options.PressHowToPlayButton();
    Settle();
    HowToPlayGame& tutorial = *options.howToPlayWindow;
    ASSERT_TRUE(tutorial.node().activeInHierarchy());
    for (const GameMode mode : {GameMode::CLASSIC, GameMode::BLOCKED}) {
        tutorial.Initialize(mode);
        Settle();
        ForEachPage(tutorial, [&](int page) {
            Frames(2);
            Check(std::string("in-game how to play, ") +
                  (mode == GameMode::BLOCKED ? "block" : "classic") + " page " +
                  std::to_string(page));
        });
    }
    options.PressCloseHowToPlayButton();
    game.windows().PressCloseOptionsButton();
    Settle();

    game.windows().EnableRateWindow(true);
    Settle();
    ASSERT_TRUE(game.rateWindow->node().activeInHierarchy());
    Check("rate prompt");
    game.rateWindow->PressNoButton();
    Settle();
}

// Three sizes times eight languages give 24 parameters, and with two tests each that makes 48
// runs. The languages are written out here, so a new one is not covered until it is added to this
// list.
std::vector<Param> AllParams() {
    std::vector<Param> params;
    for (const Size size : {Size{540, 960}, Size{1080, 2400}, Size{1536, 2048}}) {
        for (const LanguageCode language :
             {LanguageCode::EN, LanguageCode::ES, LanguageCode::FR, LanguageCode::PT,
              LanguageCode::RU, LanguageCode::DE, LanguageCode::IT, LanguageCode::ID}) {
            params.push_back({size, language});
        }
    }
    return params;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenSizeAndLanguage, LabelFit, ::testing::ValuesIn(AllParams()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return Name(info.param);
                         });

} // namespace
