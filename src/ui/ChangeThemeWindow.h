#pragma once
// The main menu's theme shop: one theme button per theme, rebuilt on every opening.
#include "engine/Component.h"
#include "engine/World.h"
#include <functional>

namespace engine {
class FadeGroup;
class RectTransform;
} // namespace engine

class ThemeBook;
class ThemeButton;

class ChangeThemeWindow : public engine::Component {
public:
    engine::RectTransform* themeButtonsContainer = nullptr;
    engine::Template buttonTemplate; // builds a node carrying a ThemeButton
    engine::FadeGroup* CG = nullptr;
    engine::FadeGroup* backgroundCG = nullptr;
    std::function<void(int)> pressTheme; // where a button's press goes (the menu); none lists none
    const ThemeBook* themes = nullptr;   // the themes on sale; none lists no button

    void Initialize();
    void UpdateButtons();
    void ShakeButton(int index);
    // The live buttons in list order (buttons on their way out are not counted).
    std::vector<ThemeButton*> Buttons() const;

private:
    void DeleteButtons();
    void PopulateThemes();
};

// Destroys every child of `container`. They are hidden at once, so a layout and the walks over
// the list skip them until the end of the frame removes them.
void ClearThemeButtons(engine::RectTransform& container);
std::vector<ThemeButton*> LiveThemeButtons(const engine::RectTransform& container);
