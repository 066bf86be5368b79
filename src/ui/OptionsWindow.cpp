/*
 * Runs the in-game options: button handlers, a sound switch, a theme list and fades between
 * panels. Initialize brings the window to a settled state before it is used, and builds the theme
 * list once. The Press methods pass choices to callbacks or start a routine that runs over several
 * frames. Each routine makes the panels involved inert before its fade and gives input back
 * afterwards, to keep presses from starting a second change halfway through.
 */
#include "ui/OptionsWindow.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "ui/ChangeThemeWindow.h"
#include "ui/HowToPlayGame.h"
#include "ui/QuestionWindow.h"
#include "ui/ThemeBook.h"
#include "ui/ThemeButton.h"
#include "ui/ThemeOffer.h"
#include "ui/WindowFade.h"

namespace {

void SetAlpha(engine::FadeGroup* group, float alpha) {
    if (group != nullptr) {
        group->alpha = engine::Clamp01(alpha);
    }
}

void SetLive(engine::FadeGroup* group, bool live) {
    if (group != nullptr) {
        group->SetLive(live);
    }
}

void Click() {
    PlayButtonClick();
}

} // namespace

void OptionsWindow::Initialize() {
    SettlePanels();
    SetAudioButton();
    if (howToPlayWindow != nullptr) {
        howToPlayWindow->node().SetActive(false);
    }
    if (newMatchQuestion != nullptr) {
        newMatchQuestion->node().SetActive(false);
    }
    if (themeOffer != nullptr) { // a question a round start left open is not asked again
        themeOffer->node().SetActive(false);
    }
    if (!listBuilt_) {
        // The panel's list is built once, before the panel can first be seen.
        DeleteButtons();
        PopulateThemes();
        // Set even when PopulateThemes returned early, so the container, template, themes and
        // onTheme must be in place before the first Initialize.
        listBuilt_ = true;
    }
}

// A round start can hide the window in the middle of a panel change, which stops the change
// with both panels inert; the panel that was more visible takes over again.
void OptionsWindow::SettlePanels() {
    // A panel that still takes input means no change was cut short, so nothing is touched.
    if (optionsMenuCG == nullptr || themesMenuCG == nullptr || optionsMenuCG->interactable ||
        themesMenuCG->interactable) {
        return;
    }
    // With themes at 0.6 and options at 0.4 the theme panel wins; at an equal alpha it wins too.
    const bool themes = themesMenuCG->alpha >= optionsMenuCG->alpha;
    engine::FadeGroup* shown = themes ? themesMenuCG : optionsMenuCG;
    engine::FadeGroup* hidden = themes ? optionsMenuCG : themesMenuCG;
    SetAlpha(shown, 1);
    SetLive(shown, true);
    SetAlpha(hidden, 0);
}

void OptionsWindow::SetAudioButton() {
    if (audioBarObj != nullptr && audio != nullptr) {
        audioBarObj->SetActive(!audio->GetVolume());
    }
}

void OptionsWindow::PressAudioButton() {
    if (audio != nullptr) {
        audio->ToggleVolume();
    }
    // Read back from the manager after the toggle, so the bar follows the manager's state rather
    // than a copy kept here.
    SetAudioButton();
}

void OptionsWindow::PressHowToPlayButton() {
    Click();
    StartRoutine(CR_EnableHow2PlayWindow(true));
}

void OptionsWindow::PressCloseHowToPlayButton() {
    Click();
    StartRoutine(CR_EnableHow2PlayWindow(false));
}

void OptionsWindow::PressChangeThemeButton() {
    StartRoutine(CR_ShowChangeTheme());
}

void OptionsWindow::PressBackButton() {
    StartRoutine(CR_HideChangeTheme());
}

void OptionsWindow::PressHomeButton() {
    Click();
    if (onHome) {
        onHome();
    }
}

void OptionsWindow::PressNewMatchButton() {
    Click();
    if (newMatchQuestion == nullptr || !onNewMatch) {
        return;
    }
    // The callback goes to the question instead of being run here; this press alone starts no
    // match.
    newMatchQuestion->Ask(onNewMatch);
}

void OptionsWindow::UpdateButtons() {
    if (themeButtonsContainer == nullptr) {
        return;
    }
    for (ThemeButton* button : LiveThemeButtons(*themeButtonsContainer)) {
        if (button != nullptr) {
            button->Refresh();
        }
    }
}

void OptionsWindow::DeleteButtons() {
    if (themeButtonsContainer != nullptr) {
        ClearThemeButtons(*themeButtonsContainer);
    }
}

void OptionsWindow::PopulateThemes() {
    if (themeButtonsContainer == nullptr || !buttonTemplate || themes == nullptr || !onTheme) {
        return;
    }
    const int count = static_cast<int>(themes->Themes().size());
    for (int i = 0; i < count; ++i) {
        engine::Node& made =
            world().lifecycle().Instantiate(buttonTemplate, themeButtonsContainer->node());
        if (auto* button = made.GetComponent<ThemeButton>()) {
            button->themes = themes;
            button->Initialize(i, false, onTheme);
        }
    }
    if (auto* grid = themeButtonsContainer->node().GetComponent<engine::GridLayout>()) {
        grid->Apply(); // placed before the first frame shows them
    }
}

engine::Routine OptionsWindow::CrossFade(engine::FadeGroup* in, engine::FadeGroup* out) {
    // Both panels go inert first, whichever way the change runs; if the routine is stopped during
    // the fade, SettlePanels finds them like this on the next opening.
    SetLive(themesMenuCG, false);
    SetLive(optionsMenuCG, false);
    co_await ui::CR_Fade({in, true}, {out, false});
    SetLive(in, true);
}

engine::Routine OptionsWindow::CR_ShowChangeTheme() {
    return CrossFade(themesMenuCG, optionsMenuCG);
}

engine::Routine OptionsWindow::CR_HideChangeTheme() {
    return CrossFade(optionsMenuCG, themesMenuCG);
}

engine::Routine OptionsWindow::CR_EnableHow2PlayWindow(bool enable) {
    // The options buttons stay inert from here until the how-to-play window has closed again; with
    // no such window they are given back at once.
    SetLive(optionsMenuOnlyMenuCG, false);
    HowToPlayGame* window = howToPlayWindow;
    if (window == nullptr) {
        SetLive(optionsMenuOnlyMenuCG, true);
        co_return;
    }
    window->node().SetActive(true);
    if (enable && matchMode) {
        window->Initialize(matchMode());
    }
    // Inert during the fade in either direction; only an opened window gets its input back.
    window->SetInteractable(false);
    co_await ui::CR_FadeWindow(enable, window->CG);
    if (enable) {
        window->SetInteractable(true);
    } else {
        // Switched off only after the fade has ended, or it would vanish at once instead of
        // fading.
        window->node().SetActive(false);
        SetLive(optionsMenuOnlyMenuCG, true);
    }
}
