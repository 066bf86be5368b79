#pragma once
// The rate prompt of the game scene: Yes opens the store page of the app; both answers close it.
#include "engine/Component.h"
#include <functional>

class RateWindow : public engine::Component {
public:
    std::function<void()> onClose;  // either answer: the round controller lets the prompt go
    std::function<void()> onHidden; // once it has gone from the screen
    std::function<void()> onRate;   // Yes: the store page of the app

    void PressYesButton();
    void PressNoButton();

private:
    void Close();
};
