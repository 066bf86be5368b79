#pragma once
// One button of a theme list: the theme's icon and price, and the marks that tell whether the
// theme is owned and whether it is the current one. Presses go to the list's owner.
#include "engine/Component.h"
#include <functional>

namespace engine {
class ClipPlayer;
class Image;
class Label;
class Node;
} // namespace engine

struct Theme;
class ThemeBook;

enum class ThemeButtonState { NOT_BOUGHT = 0, NOT_SELECTED = 1, SELECTED = 2 };

class ThemeButton : public engine::Component {
public:
    engine::Image* iconImage = nullptr;
    engine::Label* priceText = nullptr;
    engine::Node* selectedObj = nullptr;
    engine::Node* notBoughtObj = nullptr;
    engine::Node* selectionFrameObj = nullptr;
    engine::ClipPlayer* animation_ = nullptr; // its clip is the refusal shake
    int themeIndex_ = 0;
    bool inMenu = false;
    const ThemeBook* themes = nullptr; // set by the list that makes it; none: an unknown theme

    // Presses go where `press` sends them (the menu's shop, the game's options window).
    void Initialize(int themeIndex, bool fromMenu, std::function<void(int)> press);
    void Refresh();
    void PressButton();
    void Update() override { Refresh(); }

    // The look for the current data; NOT_BOUGHT also for an index the theme list lacks.
    ThemeButtonState State() const;

private:
    void Setup(int themeIndex, bool fromMenu);
    const Theme* ThemeRecord() const;
    std::function<void(int)> press_;
};
