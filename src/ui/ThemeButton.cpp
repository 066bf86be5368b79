/*
 * Shows one theme's icon, price and ownership marks, and passes presses on with the theme's index.
 * Initialize stores the press handler and writes the icon and price; the marks are worked out
 * again from the theme book on every update, so a purchase or a change of theme shows without the
 * button being told.
 */
#include "ui/ThemeButton.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "ui/ThemeBook.h"
#include <string>
#include <utility>

namespace {

void Show(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

} // namespace

void ThemeButton::Initialize(int themeIndex, bool fromMenu, std::function<void(int)> press) {
    press_ = std::move(press);
    Setup(themeIndex, fromMenu);
}

// The icon and price are written only here, so `themes` has to be set before Initialize; later
// updates would not fill them in.
void ThemeButton::Setup(int themeIndex, bool fromMenu) {
    themeIndex_ = themeIndex;
    inMenu = fromMenu;
    const Theme* theme = ThemeRecord();
    if (iconImage != nullptr && theme != nullptr) {
        iconImage->sprite = theme->icon;
    }
    if (priceText != nullptr) {
        priceText->SetText("x " + std::to_string(theme != nullptr ? theme->price : 0));
    }
    Refresh();
}

const Theme* ThemeButton::ThemeRecord() const {
    if (themes == nullptr || themeIndex_ < 0 ||
        static_cast<size_t>(themeIndex_) >= themes->Themes().size()) {
        return nullptr;
    }
    return &themes->Themes()[static_cast<size_t>(themeIndex_)];
}

ThemeButtonState ThemeButton::State() const {
    const Theme* theme = ThemeRecord();
    if (theme == nullptr || !theme->acquired) {
        return ThemeButtonState::NOT_BOUGHT;
    }
    // `themes` cannot be null here, since ThemeRecord would have returned null and ended the
    // method above.
    return themeIndex_ == themes->ThemeIndex() ? ThemeButtonState::SELECTED
                                               : ThemeButtonState::NOT_SELECTED;
}

void ThemeButton::Refresh() {
    switch (State()) {
    case ThemeButtonState::SELECTED:
        Show(notBoughtObj, false);
        Show(selectedObj, true);
        Show(selectionFrameObj, true);
        break;
    case ThemeButtonState::NOT_SELECTED:
        Show(notBoughtObj, false);
        Show(selectedObj, false);
        Show(selectionFrameObj, false);
        break;
    case ThemeButtonState::NOT_BOUGHT:
        // The frame keeps whatever it showed: only owned themes can be current.
        Show(notBoughtObj, true);
        Show(selectedObj, false);
        if (priceText != nullptr) {
            priceText->color = engine::Color::White();
        }
        break;
    }
}

void ThemeButton::PressButton() {
    if (press_) {
        // Passed on whatever State() says, so the handler has to tell an owned theme from one
        // still to be bought.
        press_(themeIndex_);
    }
}
