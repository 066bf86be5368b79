#include "app/MainMenu.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/LocalText.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "ui/ChangeThemeWindow.h"
#include "ui/QuestionWindow.h"
#include "ui/StatisticsWindow.h"
#include "ui/ThemeOffer.h"
#include "ui/WindowFade.h"

namespace {

void Click() {
    if (AudioManager::Instance != nullptr) {
        AudioManager::Instance->PlayClick(1.0f);
    }
}

void Play(const engine::ClipRef& clip) {
    if (AudioManager::Instance != nullptr) {
        AudioManager::Instance->PlaySound(clip, 1.0f, true);
    }
}

} // namespace

void MainMenu::Start() {
    if (versionText != nullptr) {
        versionText->SetText(world().platform().facts.version);
    }
    SetTheme();
    ShowLanguage();
    if (AudioManager::Instance != nullptr && GameManager::Instance != nullptr) {
        AudioManager::Instance->PlayMusic(GameManager::Instance->menuBackMusic, 1.0f);
    }
    ShowContinue();
}

void MainMenu::ShowContinue() {
    const GameManager* gm = GameManager::Instance;
    const bool saved = gm != nullptr && gm->savedMatch_;
    if (continueButton != nullptr) {
        continueButton->SetActive(saved);
    }
    if (saved && continueDetail != nullptr) {
        const RoundState& r = gm->savedMatch_->round;
        // Spaces apart, as on the score strip: every character here is one the fonts have.
        continueDetail->SetText(LocalText("round") + " " + std::to_string(r.round) + "   " +
                                LocalLabelled("myScore", std::to_string(r.totals[0])) + "   " +
                                LocalLabelled("rivalScore", std::to_string(r.totals[1])));
    }
}

bool MainMenu::TakeOverStorage() {
    GameManager* gm = GameManager::Instance;
    const bool offered = continueButton != nullptr;
    if (gm == nullptr || !gm->TakeOverStorage()) {
        return false;
    }
    if (gm->savedMatch_.has_value() != offered) {
        // The menu as that tab left things.
        world().scenes().LoadScene(world().scenes().activeScene());
        return true;
    }
    SetTheme();
    ShowLanguage();
    ShowContinue();
    if (AudioManager::Instance != nullptr) {
        EnableAudioButton(AudioManager::Instance->GetVolume());
    }
    return false;
}

void MainMenu::StartGame(bool images) {
    Click();
    if (TakeOverStorage()) { // a match started now is saved, over what the other tab left
        return;
    }
    GameManager* gm = GameManager::Instance;
    if (gm != nullptr && gm->savedMatch_ && abandonQuestion != nullptr) {
        abandonQuestion->Ask([this, images] {
            GameManager::Instance->ForgetMatch(); // given up: the new match replaces it
            NewGame(images);
        });
        return;
    }
    NewGame(images);
}

void MainMenu::NewGame(bool images) {
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->gameMode_ = GameManager::Instance->chosenMode_;
        GameManager::Instance->isImages = images;
    }
    GoToGame();
}

void MainMenu::PressContinueButton() {
    Click();
    if (TakeOverStorage()) { // the match to continue is then the one the other tab left
        return;
    }
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr || !gm->savedMatch_) {
        return;
    }
    gm->ContinueMatch();
    GoToGame();
}

void MainMenu::PlayClassicButton() {
    StartGame(true);
}

void MainMenu::PlayBlockButton() {
    StartGame(false);
}

void MainMenu::GoToGame() {
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->FadeToChangeScene("Game");
    }
}

void MainMenu::PressAudioButton() {
    AudioManager* audio = AudioManager::Instance;
    if (audio == nullptr) {
        return;
    }
    audio->ToggleVolume();
    audio->SetVolume(audio->GetVolume());
    EnableAudioButton(audio->GetVolume());
}

void MainMenu::EnableAudioButton(bool enable) {
    if (audioButton != nullptr) {
        audioButton->sprite = enable ? audioON : audioOFF;
    }
}

void MainMenu::PressRateButton() {
    Click();
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->PressRate();
    }
}

void MainMenu::PressMoreGamesButton() {
    Click();
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->PressMoreGames();
    }
}

void MainMenu::PressHowToPlayButton() {
    Click();
    StartRoutine(CR_EnableHow2PlayWindow(true));
}

void MainMenu::PressCloseHowToPlayButton() {
    Click();
    StartRoutine(CR_EnableHow2PlayWindow(false));
}

engine::Routine MainMenu::CR_EnableHow2PlayWindow(bool enable) {
    if (howToPlay != nullptr) {
        howToPlay->SetActive(enable);
    }
    co_await engine::NextFrame{};
}

void MainMenu::PressOpenSettings() {
    if (Settings != nullptr) {
        Settings->SetActive(true);
    }
}

void MainMenu::PressCloseSettings() {
    if (Settings != nullptr) {
        Settings->SetActive(false);
    }
}

void MainMenu::PressLanguageButton(Texts::LanguageCode language) {
    Click();
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->SetLanguage(language); // the labels follow on the next frame
    }
    ShowLanguage();
}

void MainMenu::ShowLanguage() {
    if (GameManager::Instance == nullptr) {
        return;
    }
    for (const LanguageButton& b : languageButtons) {
        const bool current = b.language == GameManager::Instance->language_;
        b.face->sprite = current ? languageOn : languageOff;
        b.check->SetActive(current);
    }
}

void MainMenu::PressStatisticsButton() {
    Click();
    if (statisticsWindow != nullptr) {
        statisticsWindow->Open();
    }
}

// ---- the theme shop -----------------------------------------------------------------------

void MainMenu::PressChangeThemeButton() {
    Click();
    StartRoutine(CR_EnableThemeWindow(true));
}

void MainMenu::PressCloseChangeThemeButton() {
    Click();
    StartRoutine(CR_EnableThemeWindow(false));
}

engine::Routine MainMenu::CR_EnableThemeWindow(bool enable) {
    ChangeThemeWindow* window = changeThemeWindow;
    if (window == nullptr || window->CG == nullptr) {
        co_return;
    }
    window->node().SetActive(true);
    if (enable) {
        window->Initialize();
    }
    window->CG->SetLive(false);
    co_await ui::CR_FadeWindow(enable, window->CG, window->backgroundCG);
    if (enable) {
        window->CG->SetLive(true);
    } else {
        window->node().SetActive(false);
    }
}

void MainMenu::PressThemeButton(int themeIndex) {
    GameManager* gm = GameManager::Instance;
    Theme* selectable = gm ? gm->SelectableTheme(themeIndex) : nullptr;
    if (selectable == nullptr) {
        return;
    }
    Theme& theme = *selectable;
    if (theme.acquired) {
        Play(gm->themeSelectClip);
        Select(themeIndex);
        return;
    }
    if (theme.price > gm->diamonds_) {
        Play(gm->themeCannotClip);
        if (changeThemeWindow != nullptr) {
            changeThemeWindow->ShakeButton(themeIndex);
        }
        return;
    }
    // A purchase asks first, showing what the diamonds buy; only Buy spends them.
    auto buy = [menu = handle<MainMenu>(), themeIndex] {
        MainMenu* m = menu.get();
        GameManager* manager = GameManager::Instance;
        if (m != nullptr && manager != nullptr && manager->BuyConfirmed(themeIndex)) {
            Play(manager->themeSelectClip);
            m->Select(themeIndex);
        }
    };
    if (themeOffer != nullptr) {
        themeOffer->Offer(themeIndex, buy);
    } else {
        buy();
    }
}

void MainMenu::Select(int themeIndex) {
    GameManager::Instance->themeIndex_ = themeIndex;
    if (changeThemeWindow != nullptr) {
        changeThemeWindow->UpdateButtons();
    }
    SetTheme();
}

void MainMenu::SetTheme() {
    if (GameManager::Instance == nullptr) {
        return;
    }
    const std::string& tile = GameManager::Instance->CurrentTheme().piece;
    if (picturesPreview != nullptr && !tile.empty()) {
        picturesPreview->sprite = tile;
    }
    world().prefs().SetInt(GameManager::PP_theme_______________,
                           GameManager::Instance->themeIndex_);
    world().prefs().Save();
}
