#pragma once
// The end-of-round window's won/lost look: the title and the two animal pictures, the mark of a
// blocked round, and the question Restart asks before it gives the match up.
#include "engine/Component.h"
#include "engine/Ui.h"
#include <functional>
#include <string>

class Question;

class EndGameWindow : public engine::Component {
public:
    engine::Node* youWin = nullptr;
    engine::Node* youLose = nullptr;
    engine::Image* animal1 = nullptr;
    engine::Image* animal2 = nullptr;
    std::string winAnimal1, winAnimal2, loseAnimal1, loseAnimal2; // pictures
    engine::Node* blockedTag = nullptr;                           // "Blocked": nobody could play on
    Question* restartQuestion = nullptr; // asks before the match in progress is lost
    std::function<void()> onRestart;     // a new match, once the player said yes

    void MarkWin(bool win);
    void MarkBlocked(bool blocked);
    void PressRestartButton();
    void OnEnable() override;
};
