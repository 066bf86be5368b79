#pragma once
// The end-of-round window's won/lost look: the title and the two animal pictures.
#include "engine/Component.h"
#include "engine/Ui.h"
#include <string>

class EndGameWindow : public engine::Component {
public:
    engine::Node* youWin = nullptr;
    engine::Node* youLose = nullptr;
    engine::Image* animal1 = nullptr;
    engine::Image* animal2 = nullptr;
    std::string winAnimal1, winAnimal2, loseAnimal1, loseAnimal2; // pictures

    void MarkWin(bool win);
};
