#pragma once
// The game scene's options window: an options panel (sound, how to play, themes) and a theme
// panel that cross-fade, and the how-to-play window over the options panel.
#include "engine/Component.h"
#include "engine/World.h"
#include "round/Types.h"
#include <functional>

namespace engine {
class FadeGroup;
class Node;
class RectTransform;
} // namespace engine

class AudioManager;
class HowToPlayGame;
class ThemeBook;
class QuestionWindow;
class ThemeOffer;

class OptionsWindow : public engine::Component {
public:
    engine::Node* audioBarObj = nullptr;
    engine::Template buttonTemplate; // builds a node carrying a ThemeButton
    engine::RectTransform* themeButtonsContainer = nullptr;
    engine::FadeGroup* CG = nullptr;
    engine::FadeGroup* backgroundCG = nullptr;
    engine::FadeGroup* optionsMenuOnlyMenuCG = nullptr;
    engine::FadeGroup* optionsMenuCG = nullptr;
    engine::FadeGroup* themesMenuCG = nullptr;
    HowToPlayGame* howToPlayWindow = nullptr;
    // What the window's choices ask of the round controller.
    std::function<void()> onHome;
    std::function<void()> onNewMatch;
    std::function<void(int)> onTheme;
    QuestionWindow* newMatchQuestion = nullptr; // asks before a new match replaces this one
    ThemeOffer* themeOffer = nullptr;           // asks before a theme is bought
    // The services the scene builder hands it: the sound switch's manager, the themes of the
    // theme panel and the rule set of the match in play (the how-to-play window opens on it).
    // Without them the switch does nothing, the panel lists no theme and the window opens on
    // its last pages.
    AudioManager* audio = nullptr;
    const ThemeBook* themes = nullptr;
    std::function<GameMode()> matchMode;

    // Runs on every opening; the first one also builds the theme panel's list.
    void Initialize();
    void SetAudioButton();
    void PressAudioButton();
    void PressHowToPlayButton();
    void PressCloseHowToPlayButton();
    void PressChangeThemeButton();
    void PressBackButton();
    // Home: the match stays saved, to be continued from the menu.
    void PressHomeButton();
    // A new match, once the player has said the one in progress may go.
    void PressNewMatchButton();
    void UpdateButtons();

    engine::Routine CR_ShowChangeTheme();
    engine::Routine CR_HideChangeTheme();
    engine::Routine CR_EnableHow2PlayWindow(bool enable);

private:
    void SettlePanels();
    void DeleteButtons();
    void PopulateThemes();
    engine::Routine CrossFade(engine::FadeGroup* in, engine::FadeGroup* out);
    bool listBuilt_ = false;
};
