#pragma once
// The tutorial's page pictures, prepared arrangements of example tiles that both how-to-play
// windows show: six classic pages, five block pages and six All Fives pages.
#include "ui/TutorialStep.h"
#include <vector>

namespace engine {
class Node;
}

struct TutorialPageLists {
    std::vector<TutorialStep> classic;
    std::vector<TutorialStep> block;
    std::vector<TutorialStep> fives;
};

class ThemeBook;

// Builds every picture under `imageContainer`, scaled to fit its current size; the tiles show
// the theme `themes` has in use.
TutorialPageLists BuildTutorialPages(engine::Node& imageContainer, const ThemeBook* themes);
