/*
 * Each press hands its value to the manager and then calls Show, which reads all three choices
 * back and repaints every row. The buttons therefore follow what the manager holds rather than
 * what was pressed, and keep no state of their own.
 */
#include "app/MatchChoices.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "engine/Ui.h"

namespace {

void Click() {
    PlayButtonClick();
}

} // namespace

void MatchChoices::Start() {
    Show();
}

void MatchChoices::PressRuleButton(GameMode mode) {
    Click();
    if (manager != nullptr) {
        manager->SetRuleSet(mode);
    }
    Show();
}

void MatchChoices::PressLevelButton(OpponentLevel level) {
    Click();
    if (manager != nullptr) {
        manager->SetOpponentLevel(level);
    }
    Show();
}

void MatchChoices::PressTargetButton(int target) {
    Click();
    if (manager != nullptr) {
        manager->SetMatchTarget(target);
    }
    Show();
}

void MatchChoices::Show() {
    const GameManager* gm = manager;
    if (gm == nullptr) {
        return;
    }
    // Compares by value, so a row may end up with no chosen button: a target of 100 among buttons
    // for 50 and 150 leaves both in the other face.
    const auto mark = [this](std::vector<Choice>& row, int chosen) {
        for (Choice& c : row) {
            c.face->sprite = c.value == chosen ? chosenFace : otherFace;
        }
    };
    mark(ruleButtons, static_cast<int>(gm->chosenMode_));
    mark(levelButtons, static_cast<int>(gm->opponentLevel_));
    mark(targetButtons, gm->scoreToWin);
}
