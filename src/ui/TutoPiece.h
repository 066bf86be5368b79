#pragma once
// An example tile of the tutorial pictures: always pips, in the current theme's tile picture and
// pip colours, applied again whenever the theme changes.
#include "engine/Component.h"
#include "engine/Math.h"
#include "round/Types.h"
#include <array>

namespace engine {
class Image;
class Node;
} // namespace engine

class ThemeBook;

class TutoPiece : public engine::Component {
public:
    bool reverse = false; // lies face down
    TilePair values_{0, 0};
    engine::Image* pieceImage = nullptr;
    std::array<engine::Node*, 7> pointsA{}; // each spot's first child carries the pip image
    std::array<engine::Node*, 7> pointsB{};
    int prevTheme = -1;
    // Shows this theme rather than the selected one (a theme on offer); -1: the selected one.
    int shownTheme = -1;
    const ThemeBook* themes = nullptr; // the shop's themes; none shows the template's pictures

    void Start() override;
    void Update() override;
    void SetPoints();
    void SetTheme();

private:
    int ThemeShown() const;
    const std::string& Picture() const;
};
