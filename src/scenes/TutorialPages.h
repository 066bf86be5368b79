#pragma once
// The tutorial's page pictures, prepared arrangements of example tiles that both how-to-play
// windows show: six classic pages and five block pages.
#include "ui/TutorialStep.h"
#include <vector>

namespace engine {
class Node;
}

struct TutorialPageLists {
    std::vector<TutorialStep> classic;
    std::vector<TutorialStep> block;
};

// Builds every picture under `imageContainer`, scaled to fit its current size.
TutorialPageLists BuildTutorialPages(engine::Node& imageContainer);
