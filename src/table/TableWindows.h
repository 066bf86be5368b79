#pragma once
// The table's windows: the options window with its themes (a purchase asks first), and the
// rate prompt a won match offers once its result has been left.
#include "engine/Routine.h"
#include <functional>

class Game;

class TableWindows {
public:
    explicit TableWindows(Game& game) : game_(game) {}

    void HideWindows();
    void PressThemeButton(int themeIndex);
    void SelectTheme(int themeIndex); // an owned theme
    void SetTheme();
    void PressOptionsButton();
    void PressCloseOptionsButton();
    engine::Routine CR_EnableOptionsWindow(bool enable);
    // Opens the options window when it is hidden and closes it when it is shown (a fade in
    // progress is left to finish): what the options button does, and the back key.
    void ToggleOptionsWindow();
    void HideOptionsWindow();

    void EnableRateWindow(bool enable);
    // The rate prompt, if it has not been shown yet; true when it shows now.
    bool OfferRatePrompt();
    engine::Routine CR_EnableRateWindow(bool enable);
    // A won match's result is up: the prompt is offered once the player leaves it.
    void RateAfterResult(bool due) { rateDue_ = due; }
    bool TakeRateDue();
    // What the prompt's answer goes on with.
    void AfterRate(std::function<void()> then) { afterRate_ = std::move(then); }
    void ForgetRate();

private:
    Game& game_;
    bool rateDue_ = false;
    std::function<void()> afterRate_;
};
