/*
 * Turns menu presses into changes on the manager, then shows the manager's state again. A play
 * button goes through StartGame, which first tries to take over storage, then asks about a saved
 * match if there is one, and only after that reaches NewGame and GoToGame; the continue button
 * takes the same first step. A theme press that succeeds ends in Select, which sets the index,
 * updates the shop and lets SetTheme store it.
 */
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
    PlayButtonClick();
}

} // namespace

void MainMenu::Start() {
    if (versionText != nullptr) {
        versionText->SetText(world().platform().facts.version);
    }
    SetTheme();
    ShowLanguage();
    if (AudioManager* audio = manager != nullptr ? manager->audio() : nullptr) {
        audio->PlayMusic(manager->menuBackMusic, 1.0f);
    }
    ShowContinue();
}

void MainMenu::ShowContinue() {
    const GameManager* gm = manager;
    const bool saved = gm != nullptr && gm->savedMatch_;
    if (continueButton != nullptr) {
        continueButton->SetActive(saved);
    }
    // The label is written only with a match at hand, since the round and totals are read straight
    // from it; totals[0] is the player's score and totals[1] the rival's.
    if (saved && continueDetail != nullptr) {
        const RoundState& r = gm->savedMatch_->round;
        // Spaces apart, as on the score strip: every character here is one the fonts have.
        continueDetail->SetText(LocalText("round") + " " + std::to_string(r.round) + "   " +
                                LocalLabelled("myScore", std::to_string(r.totals[0])) + "   " +
                                LocalLabelled("rivalScore", std::to_string(r.totals[1])));
    }
}

// False covers two cases: nothing was taken over, or it was and the menu could be refreshed in
// place. Either way the caller goes on with the press, and must read the saved match after this
// call, not before, as the takeover can change it.
bool MainMenu::TakeOverStorage() {
    GameManager* gm = manager;
    const bool offered = continueButton != nullptr;
    if (gm == nullptr || !gm->TakeOverStorage()) {
        return false;
    }
    // A continue button stands for a menu built with a match to offer. With no button and a match
    // now present, true differs from false and the scene loads again; a button whose match has
    // gone does the same.
    if (gm->savedMatch_.has_value() != offered) {
        // The menu as that tab left things.
        world().scenes().LoadScene(world().scenes().activeScene());
        return true;
    }
    // The menu's layout still fits, so only what it displays is brought up to date: theme,
    // language, the saved match's score and the sound icon.
    SetTheme();
    ShowLanguage();
    ShowContinue();
    if (const AudioManager* audio = gm->audio()) {
        EnableAudioButton(audio->GetVolume());
    }
    return false;
}

void MainMenu::StartGame(bool images) {
    Click();
    if (TakeOverStorage()) { // a match started now is saved, over what the other tab left
        return;
    }
    GameManager* gm = manager;
    // The answer arrives later, so the rest of the start sits in the callback and this press ends
    // here. The old match is forgotten only inside it, so a question left unanswered costs the
    // player nothing.
    if (gm != nullptr && gm->savedMatch_ && abandonQuestion != nullptr) {
        abandonQuestion->Ask([this, gm, images] {
            gm->ForgetMatch(); // given up: the new match replaces it
            NewGame(images);
        });
        return;
    }
    NewGame(images);
}

void MainMenu::NewGame(bool images) {
    if (manager != nullptr) {
        // The rule set picked in the settings becomes the one in play only here, so changing it in
        // the menu does not by itself alter gameMode_.
        manager->gameMode_ = manager->chosenMode_;
        manager->isImages = images;
    }
    GoToGame();
}

void MainMenu::PressContinueButton() {
    Click();
    if (TakeOverStorage()) { // the match to continue is then the one the other tab left
        return;
    }
    GameManager* gm = manager;
    // Checked after the takeover, because the match may have come or gone with it; without one the
    // press ends with just the click.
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
    if (manager != nullptr) {
        manager->FadeToChangeScene("Game");
    }
}

void MainMenu::PressAudioButton() {
    AudioManager* audio = manager != nullptr ? manager->audio() : nullptr;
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
    if (manager != nullptr) {
        manager->PressRate();
    }
}

void MainMenu::PressMoreGamesButton() {
    Click();
    if (manager != nullptr) {
        manager->PressMoreGames();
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
    if (manager != nullptr) {
        manager->SetLanguage(language); // the labels follow on the next frame
    }
    ShowLanguage();
}

void MainMenu::ShowLanguage() {
    if (manager == nullptr) {
        return;
    }
    // Both pointers of an entry are used unchecked, so whoever fills languageButtons must set face
    // and check for every language.
    for (const LanguageButton& b : languageButtons) {
        const bool current = b.language == manager->language_;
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

// Opening and closing share one path around the fade. The node has to be active while the fade
// runs, so it is switched on first in both directions and switched off only after a closing fade
// has ended.
engine::Routine MainMenu::CR_EnableThemeWindow(bool enable) {
    ChangeThemeWindow* window = changeThemeWindow;
    if (window == nullptr || window->CG == nullptr) {
        co_return;
    }
    window->node().SetActive(true);
    // The shop is set up before it fades in; a closing window keeps the contents it has.
    if (enable) {
        window->Initialize();
    }
    // Not live during the fade in either direction; only a finished opening makes it live again.
    window->CG->SetLive(false);
    co_await ui::CR_FadeWindow(enable, window->CG, window->backgroundCG);
    if (enable) {
        window->CG->SetLive(true);
    } else {
        window->node().SetActive(false);
    }
}

// Three outcomes: an acquired theme is selected at once, one that costs too much shakes its
// button, and the rest go to the purchase question. An index the manager gives no theme for does
// nothing.
void MainMenu::PressThemeButton(int themeIndex) {
    GameManager* gm = manager;
    Theme* selectable = gm ? gm->SelectableTheme(themeIndex) : nullptr;
    if (selectable == nullptr) {
        return;
    }
    Theme& theme = *selectable;
    if (theme.acquired) {
        gm->PlaySound(gm->themeSelectClip);
        Select(themeIndex);
        return;
    }
    // A price equal to the balance is affordable: at 50 diamonds a theme of 50 goes on to the
    // offer, one of 51 is turned down.
    if (theme.price > gm->diamonds_) {
        gm->PlaySound(gm->themeCannotClip);
        if (changeThemeWindow != nullptr) {
            changeThemeWindow->ShakeButton(themeIndex);
        }
        return;
    }
    // A purchase asks first, showing what the diamonds buy; only Buy spends them.
    auto buy = [menu = handle<MainMenu>(), themeIndex] {
        // The question can be answered after this menu is gone, so the callback holds a handle and
        // looks the menu up again instead of keeping a pointer.
        MainMenu* m = menu.get();
        GameManager* shop = m != nullptr ? m->manager : nullptr;
        // The theme is selected only when the manager reports the purchase as made; otherwise the
        // current theme stays.
        if (shop != nullptr && shop->BuyConfirmed(themeIndex)) {
            shop->PlaySound(shop->themeSelectClip);
            m->Select(themeIndex);
        }
    };
    if (themeOffer != nullptr) {
        themeOffer->Offer(themeIndex, buy);
    } else {
        buy();
    }
}

// Uses manager unchecked, so callers must have made sure of it, as both paths in PressThemeButton
// do. The index is set first because UpdateButtons and SetTheme come after it and SetTheme reads
// it.
void MainMenu::Select(int themeIndex) {
    manager->themeIndex_ = themeIndex;
    if (changeThemeWindow != nullptr) {
        changeThemeWindow->UpdateButtons();
    }
    SetTheme();
}

void MainMenu::SetTheme() {
    if (manager == nullptr) {
        return;
    }
    const std::string& tile = manager->CurrentTheme().piece;
    // A theme without a piece picture leaves the preview on the tile it had.
    if (picturesPreview != nullptr && !tile.empty()) {
        picturesPreview->sprite = tile;
    }
    // Stored on every call, so the menu's start and a storage takeover write the index too, not
    // just a new selection.
    world().prefs().SetInt(GameManager::PP_theme_______________, manager->themeIndex_);
    world().prefs().Save();
}
