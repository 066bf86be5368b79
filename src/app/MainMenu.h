#pragma once
// The main menu's controller: the two play buttons, the sound switch, the settings panel, the
// how-to-play window, the theme shop and the store links.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "texts/LanguageCode.h"
#include <string>
#include <vector>

namespace engine {
class Image;
class Label;
class Node;
} // namespace engine

class ChangeThemeWindow;
class ThemeOffer;
namespace ui {
class StatisticsWindow;
}
class QuestionWindow;

class GameManager;

class MainMenu : public engine::Component {
public:
    // The manager the scene builder hands it: settings, progress, the saved match, the shop's
    // themes and the sound. Without one the buttons change nothing.
    GameManager* manager = nullptr;
    engine::Node* Settings = nullptr;
    engine::Image* audioButton = nullptr;
    std::string audioON = "svg/icon_sound_on.svg";
    std::string audioOFF = "svg/icon_sound_off.svg";
    engine::Label* versionText = nullptr;
    engine::Node* howToPlay = nullptr;
    ChangeThemeWindow* changeThemeWindow = nullptr;
    ThemeOffer* themeOffer = nullptr;         // asks before a purchase
    engine::Image* picturesPreview = nullptr; // the pictures button's tile, in the theme
    // The settings panel's language choice: a button per language of the text table, the
    // current one in its own colour with a check.
    struct LanguageButton {
        Texts::LanguageCode language = Texts::LanguageCode::EN;
        engine::Image* face = nullptr;
        engine::Node* check = nullptr;
    };
    std::vector<LanguageButton> languageButtons;
    std::string languageOn = "svg/button_green.svg";
    std::string languageOff = "svg/button_blue.svg";
    ui::StatisticsWindow* statisticsWindow = nullptr;
    // Shown while there is a saved match: its button, the label with its round and score, and
    // the question a play button asks before it gives the match up.
    engine::Node* continueButton = nullptr;
    engine::Label* continueDetail = nullptr;
    QuestionWindow* abandonQuestion = nullptr;

    void Start() override;

    void PlayClassicButton();
    void PlayBlockButton();
    void PressContinueButton();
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
    void PressLanguageButton(Texts::LanguageCode language);
    void ShowLanguage();
    void PressStatisticsButton();

    // The theme shop.
    void PressChangeThemeButton();
    void PressCloseChangeThemeButton();
    engine::Routine CR_EnableThemeWindow(bool enable);
    void PressThemeButton(int themeIndex);
    void SetTheme();

private:
    void Select(int themeIndex);
    // Takes the progress over when the tab that kept it has gone. True when the menu is built
    // again to show what that tab left (a match to continue it did not offer): the press that
    // asked is then not acted on.
    bool TakeOverStorage();
    void StartGame(bool images);
    void NewGame(bool images);
    void ShowContinue();
};
