/*
 * Keeps a container of theme buttons in step with a theme list: it throws the old buttons away,
 * builds one from a template for each theme, and later refreshes them or plays one's animation.
 * Buttons are made in theme order, so a button's place among the live ones is also its theme's
 * index. Destroyed children linger in the container for a while, so later walks go through
 * LiveThemeButtons, which leaves them out.
 */
#include "ui/ChangeThemeWindow.h"
#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "ui/ThemeBook.h"
#include "ui/ThemeButton.h"

void ClearThemeButtons(engine::RectTransform& container) {
    engine::Node& parent = container.node();
    // The index can run straight up because Destroy only marks a child; none leaves the list
    // during the loop.
    for (int i = 0; i < parent.childCount(); ++i) {
        parent.child(i).SetActive(false);
        parent.child(i).Destroy();
    }
}

std::vector<ThemeButton*> LiveThemeButtons(const engine::RectTransform& container) {
    std::vector<ThemeButton*> buttons;
    const engine::Node& parent = container.node();
    for (int i = 0; i < parent.childCount(); ++i) {
        const engine::Node& child = parent.child(i);
        if (child.IsDestroyRequested()) {
            continue;
        }
        // A child without a ThemeButton still gives a null entry, which keeps positions matching
        // the remaining children, so callers check each pointer.
        buttons.push_back(child.GetComponent<ThemeButton>());
    }
    return buttons;
}

void ChangeThemeWindow::Initialize() {
    DeleteButtons();
    PopulateThemes();
}

void ChangeThemeWindow::DeleteButtons() {
    if (themeButtonsContainer != nullptr) {
        ClearThemeButtons(*themeButtonsContainer);
    }
}

void ChangeThemeWindow::PopulateThemes() {
    if (themeButtonsContainer == nullptr || !buttonTemplate || themes == nullptr || !pressTheme) {
        return;
    }
    const int count = static_cast<int>(themes->Themes().size());
    for (int i = 0; i < count; ++i) {
        engine::Node& made =
            world().lifecycle().Instantiate(buttonTemplate, themeButtonsContainer->node());
        if (auto* button = made.GetComponent<ThemeButton>()) {
            button->themes = themes;
            button->Initialize(i, true, pressTheme);
        }
    }
    if (auto* grid = themeButtonsContainer->node().GetComponent<engine::GridLayout>()) {
        grid->Apply(); // placed before the first frame shows them
    }
}

std::vector<ThemeButton*> ChangeThemeWindow::Buttons() const {
    return themeButtonsContainer ? LiveThemeButtons(*themeButtonsContainer)
                                 : std::vector<ThemeButton*>{};
}

void ChangeThemeWindow::UpdateButtons() {
    for (ThemeButton* button : Buttons()) {
        if (button != nullptr) {
            button->Refresh();
        }
    }
}

void ChangeThemeWindow::ShakeButton(int index) {
    const auto buttons = Buttons();
    if (index < 0 || static_cast<size_t>(index) >= buttons.size()) {
        return;
    }
    ThemeButton* button = buttons[static_cast<size_t>(index)];
    if (button != nullptr && button->animation_ != nullptr) {
        button->animation_->Play();
    }
}
