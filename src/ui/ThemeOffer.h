#pragma once
// What a theme purchase asks first: a question window that shows the theme's tiles as the
// table would show them and its price, with Buy and Cancel. Only Buy spends the diamonds.
#include "engine/Component.h"
#include <functional>
#include <vector>

namespace engine {
class Label;
}

class QuestionWindow;
class ThemeBook;
class TutoPiece;

class ThemeOffer : public engine::Component {
public:
    QuestionWindow* question = nullptr;
    std::vector<TutoPiece*> tiles; // shown in the theme on offer
    engine::Label* priceText = nullptr;
    const ThemeBook* themes = nullptr; // the themes on sale; none offers nothing

    // Shows theme `themeIndex` and asks; `onBuy` runs once if the player buys it.
    void Offer(int themeIndex, std::function<void()> onBuy);
    bool IsAsking() const;
    int OfferedTheme() const { return offered_; }

private:
    int offered_ = -1;
};
