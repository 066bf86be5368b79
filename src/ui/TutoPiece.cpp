/*
 * Draws a sample tile by choosing its picture, switching its pip nodes on or off and tinting them.
 * ThemeShown decides which theme applies, and Update calls SetTheme only when that answer differs
 * from the last one applied. A change of values or of `reverse` is not noticed there and needs a
 * call to SetPoints.
 */
#include "ui/TutoPiece.h"
#include "board/PieceFaces.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "ui/ThemeBook.h"

namespace {

void ShowSpots(const std::array<engine::Node*, 7>& spots, int value) {
    const auto lit = GetValuePointsSettings(value);
    for (size_t i = 0; i < spots.size(); ++i) {
        if (spots[i] != nullptr) {
            spots[i]->SetActive(lit[i]);
        }
    }
}

void TintSpots(const std::array<engine::Node*, 7>& spots, engine::Color color) {
    for (engine::Node* spot : spots) {
        if (spot == nullptr || spot->childCount() == 0) {
            continue;
        }
        if (auto* pip = spot->child(0).GetComponent<engine::Image>()) {
            pip->color = color;
        }
    }
}

} // namespace

int TutoPiece::ThemeShown() const {
    if (shownTheme >= 0) {
        return shownTheme;
    }
    return themes != nullptr ? themes->ThemeIndex() : -1;
}

const std::string& TutoPiece::Picture() const {
    static const std::string none;
    if (themes == nullptr) {
        return none;
    }
    // A negative index turns into a huge unsigned one, so it fails the bounds test below and falls
    // back to the current theme, as an index past the end does.
    const auto index = static_cast<size_t>(ThemeShown());
    const std::vector<Theme>& list = themes->Themes();
    const Theme& theme = index < list.size() ? list[index] : themes->CurrentTheme();
    return reverse ? theme.backPiece : theme.piece;
}

void TutoPiece::Start() {
    if (reverse) {
        // The values are overwritten, not just hidden: clearing `reverse` later would leave 0 on
        // both halves.
        values_ = {0, 0};
    }
    SetPoints();
}

void TutoPiece::Update() {
    const int theme = ThemeShown();
    // prevTheme starts at -1, so the first update that finds a theme of 0 or more applies it.
    if (theme != prevTheme) {
        prevTheme = theme;
        SetTheme();
    }
}

void TutoPiece::SetPoints() {
    if (pieceImage != nullptr) {
        pieceImage->sprite = Picture();
    }
    ShowSpots(pointsA, reverse ? 0 : values_[0]);
    ShowSpots(pointsB, reverse ? 0 : values_[1]);
}

void TutoPiece::SetTheme() {
    if (auto* own = node().GetComponent<engine::Image>()) {
        own->sprite = Picture();
    }
    TintSpots(pointsA, GetDotColor(values_[0], ThemeShown(), themes));
    TintSpots(pointsB, GetDotColor(values_[1], ThemeShown(), themes));
}
