#pragma once
// The main menu's how-to-play window: a choice of the three games, then the pages of the
// chosen one's tutorial.
#include "ui/TutorialPager.h"

class HowToPlayMenu : public TutorialPager {
public:
    engine::Node* initMenuObj = nullptr; // the mode choice

    // Brings back the mode choice; bound in the scene.
    void Initialize();
    void StartTutorial(GameMode mode);
    void PressClassic();
    void PressBlocked();
    void PressFives();

private:
    void ShowPageControls(bool shown);
};
