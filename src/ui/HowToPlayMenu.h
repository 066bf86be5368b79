#pragma once
// The main menu's how-to-play window: a mode choice, then the pages of the chosen tutorial.
#include "ui/TutorialPager.h"

class HowToPlayMenu : public TutorialPager {
public:
    engine::Node* initMenuObj = nullptr; // the mode choice

    // Brings back the mode choice; bound in the scene.
    void Initialize();
    void StartTutorial(GameMode mode);
    void PressClassic();
    // Both choices show the classic pages: the menu only starts classic games.
    void PressBlocked();

private:
    void ShowPageControls(bool shown);
};
