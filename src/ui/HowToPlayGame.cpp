/*
 * Opens the tutorial pages for a given mode and puts each shown step at full alpha, while fading
 * the window itself is left to the caller.
 */
#include "ui/HowToPlayGame.h"
#include "engine/Ui.h"

void HowToPlayGame::Initialize(GameMode mode) {
    mode_ = mode;
    SetTheme();
    StartTutorial();
}

void HowToPlayGame::StartTutorial() {
    SelectPages();
    SetCurrentStep();
}

void HowToPlayGame::SetInteractable(bool interactable) {
    if (controlsCG != nullptr) {
        controlsCG->SetLive(interactable);
    }
}

void HowToPlayGame::OnStepShown() {
    if (tutorialInfoCG != nullptr) {
        tutorialInfoCG->alpha = 1.0f;
    }
}
