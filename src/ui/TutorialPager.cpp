/*
 * Steps through the how-to-play pages of one rule set, keeping the picture, description, counter
 * and buttons in line with currentStep. SelectPages copies the page list for mode_ and goes back
 * to the first page, but draws nothing; SetCurrentStep has to follow to show it. The press methods
 * move the step by one and draw again.
 */
#include "ui/TutorialPager.h"
#include "audio/AudioManager.h"
#include "board/LocalText.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "ui/ThemeBook.h"

void TutorialPager::SetTheme() {
    if (backgroundImage != nullptr && themes != nullptr) {
        backgroundImage->color = themes->CurrentTheme().pieceBackgroundColor;
    }
}

void TutorialPager::SelectPages() {
    switch (mode_) {
    case GameMode::CLASSIC:
        currentTutorial = classicTutorial;
        break;
    case GameMode::BLOCKED:
        currentTutorial = blockTutorial;
        break;
    case GameMode::FIVES:
        currentTutorial = fivesTutorial;
        break;
    }
    currentStep = 0;
    totalSteps = static_cast<int>(currentTutorial.size());
}

std::string TutorialPager::TextCode(GameMode mode, int step) {
    const char* game = mode == GameMode::CLASSIC   ? "Classic_"
                       : mode == GameMode::BLOCKED ? "Block_"
                                                   : "Fives_";
    // Steps count from 0 and codes from 1: step 2 of FIVES gives "tuto_Fives_3".
    return std::string("tuto_") + game + std::to_string(step + 1);
}

std::string TutorialPager::WithBlankLines(std::string_view text) {
    static constexpr std::string_view kBreak = "<br>";
    std::string out;
    // "<br>" and the two line breaks that replace it are both four characters long, so the result
    // is exactly as long as the input.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Near the end substr returns fewer than four characters, which cannot match, so a cut-off
        // "<br" is copied as it stands.
        if (text.substr(i, kBreak.size()) == kBreak) {
            out += "\r\n\r\n";
            i += kBreak.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string TutorialPager::Description() const {
    return WithBlankLines(LocalText(TextCode(mode_, currentStep)));
}

void TutorialPager::SetCurrentStep() {
    // Stays null for a step outside the list, and then every picture in the container is hidden.
    const engine::Node* shown = nullptr;
    if (currentStep >= 0 && static_cast<size_t>(currentStep) < currentTutorial.size()) {
        shown = currentTutorial[static_cast<size_t>(currentStep)].imgObj;
    }
    if (imageContainer != nullptr) {
        engine::Node& pictures = imageContainer->node();
        for (int i = 0; i < pictures.childCount(); ++i) {
            // Nodes are compared by address, so a page's picture shows only if it is a direct
            // child of the container.
            pictures.child(i).SetActive(&pictures.child(i) == shown);
        }
    }
    if (descText != nullptr) {
        descText->SetText(Description());
    }
    SetButtonEnable(prevButton, currentStep > 0);
    // With three pages the last step is 2, and 2 < 2 fails, so Next goes inert; an empty list
    // makes both buttons inert.
    SetButtonEnable(nextButton, currentStep < totalSteps - 1);
    OnStepShown();
    if (pageText != nullptr) {
        pageText->SetText(std::to_string(currentStep + 1) + "/" + std::to_string(totalSteps));
    }
}

void TutorialPager::SetButtonEnable(engine::Node* button, bool enable) {
    auto* group = button != nullptr ? button->GetComponent<engine::FadeGroup>() : nullptr;
    if (group == nullptr) {
        return;
    }
    group->SetLive(enable);
    group->alpha = enable ? 1.0f : kInertButtonAlpha;
}

void TutorialPager::PressNext() {
    PlayButtonClick();
    // The step is not limited here: the range is kept by SetCurrentStep making the button inert on
    // the last page.
    currentStep += 1;
    SetCurrentStep();
}

void TutorialPager::PressPrevious() {
    PlayButtonClick();
    currentStep -= 1;
    SetCurrentStep();
}
