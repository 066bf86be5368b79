/*
 * Switches one window between a mode choice and the pages of a tutorial. Initialize shows the
 * choice; a mode's press handler plays the click and calls StartTutorial, which shows the page
 * controls, stores the mode and then selects and shows its pages.
 */
#include "ui/HowToPlayMenu.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"

namespace {

void Show(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

void Click() {
    PlayButtonClick();
}

} // namespace

void HowToPlayMenu::ShowPageControls(bool shown) {
    Show(prevButton, shown);
    Show(nextButton, shown);
    Show(pageText != nullptr ? &pageText->node() : nullptr, shown);
    // The opposite flag keeps the choice and the page controls from showing together.
    Show(initMenuObj, !shown);
}

void HowToPlayMenu::Initialize() {
    SetTheme();
    ShowPageControls(false);
}

void HowToPlayMenu::StartTutorial(GameMode mode) {
    ShowPageControls(true);
    mode_ = mode;
    SelectPages();
    SetCurrentStep();
}

void HowToPlayMenu::PressClassic() {
    Click();
    StartTutorial(GameMode::CLASSIC);
}

// Each choice shows its own pages now that the Block game can be played from the menu.
void HowToPlayMenu::PressBlocked() {
    Click();
    StartTutorial(GameMode::BLOCKED);
}

void HowToPlayMenu::PressFives() {
    Click();
    StartTutorial(GameMode::FIVES);
}
