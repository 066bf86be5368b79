/*
 * Passes each press on to the GameManager, which stores the choice, then repaints all three rows
 * from the manager's fields. The component keeps no copy of what is chosen, so a target the
 * manager refuses leaves the earlier button marked.
 */
#include "app/MatchChoices.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "engine/Ui.h"

namespace {

void Click() {
    if (AudioManager::Instance != nullptr) {
        AudioManager::Instance->PlayClick(1.0f);
    }
}

} // namespace

void MatchChoices::Start() {
    Show();
}

void MatchChoices::PressRuleButton(GameMode mode) {
    Click();
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->SetRuleSet(mode);
    }
    Show();
}

void MatchChoices::PressLevelButton(OpponentLevel level) {
    Click();
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->SetOpponentLevel(level);
    }
    Show();
}

void MatchChoices::PressTargetButton(int target) {
    Click();
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->SetMatchTarget(target);
    }
    Show();
}

void MatchChoices::Show() {
    const GameManager* gm = GameManager::Instance;
    if (gm == nullptr) {
        return;
    }
    // Enumerators are compared as integers, so a button's value must be its enumerator's number,
    // and its face must be set. chosenMode_ is shown, not gameMode_, which a continued match
    // overwrites.
    const auto mark = [this](std::vector<Choice>& row, int chosen) {
        for (Choice& c : row) {
            c.face->sprite = c.value == chosen ? chosenFace : otherFace;
        }
    };
    mark(ruleButtons, static_cast<int>(gm->chosenMode_));
    mark(levelButtons, static_cast<int>(gm->opponentLevel_));
    mark(targetButtons, gm->scoreToWin);
}
