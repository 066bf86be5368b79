#pragma once
// The main menu's controller: the two play buttons, the sound switch, the settings panel, the
// how-to-play window, the theme shop and the store links.
#include "engine/Component.h"
#include "engine/Routine.h"
#include <string>

namespace engine {
class Image;
class Label;
class Node;
} // namespace engine

class ChangeThemeWindow;

class MainMenu : public engine::Component {
public:
    engine::Node* Settings = nullptr;
    engine::Image* audioButton = nullptr;
    std::string audioON = "svg/icon_sound_on.svg";
    std::string audioOFF = "svg/icon_sound_off.svg";
    engine::Label* versionText = nullptr;
    engine::Node* howToPlay = nullptr;
    ChangeThemeWindow* changeThemeWindow = nullptr;

    void Start() override;

    void PlayClassicButton();
    void PlayBlockButton();
    void GoToGame();
    void PressAudioButton();
    void EnableAudioButton(bool enable);
    void PressRateButton();
    void PressMoreGamesButton();
    void PressHowToPlayButton();
    void PressCloseHowToPlayButton();
    engine::Routine CR_EnableHow2PlayWindow(bool enable);
    void PressOpenSettings();
    void PressCloseSettings();

    // The theme shop.
    void PressChangeThemeButton();
    void PressCloseChangeThemeButton();
    engine::Routine CR_EnableThemeWindow(bool enable);
    void PressThemeButton(int themeIndex);
    void SetTheme();

private:
    void StartGame(bool images);
};
