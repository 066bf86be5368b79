/*
 * Prepares a question window for one theme purchase: the sample tiles and the price are set to the
 * offered theme before the question is asked.
 */
#include "ui/ThemeOffer.h"
#include "engine/Ui.h"
#include "ui/QuestionWindow.h"
#include "ui/ThemeBook.h"
#include "ui/TutoPiece.h"
#include <string>
#include <utility>

void ThemeOffer::Offer(int themeIndex, std::function<void()> onBuy) {
    if (question == nullptr || themes == nullptr || themeIndex < 0 ||
        static_cast<size_t>(themeIndex) >= themes->Themes().size()) {
        // Nothing is asked and offered_ keeps its earlier value.
        return;
    }
    offered_ = themeIndex;
    for (TutoPiece* tile : tiles) {
        // Set first, as both calls below read it to choose the picture and the pip colours.
        tile->shownTheme = themeIndex;
        tile->SetPoints();
        tile->SetTheme();
    }
    if (priceText != nullptr) {
        priceText->SetText("x " +
                           std::to_string(themes->Themes()[static_cast<size_t>(themeIndex)].price));
    }
    question->Ask(std::move(onBuy));
}

bool ThemeOffer::IsAsking() const {
    return question != nullptr && question->IsAsking();
}
