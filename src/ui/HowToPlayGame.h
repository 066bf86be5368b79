#pragma once
// The game scene's how-to-play window: opens on the first page of the mode being played. The
// options window shows and hides it.
#include "ui/TutorialPager.h"

namespace engine {
class FadeGroup;
}

class HowToPlayGame : public TutorialPager {
public:
    engine::FadeGroup* CG = nullptr;             // the whole window
    engine::FadeGroup* controlsCG = nullptr;     // its buttons
    engine::FadeGroup* tutorialInfoCG = nullptr; // the picture and the description

    void Initialize(GameMode mode);
    void StartTutorial();
    void SetInteractable(bool interactable);

protected:
    void OnStepShown() override;
};
