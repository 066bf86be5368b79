#pragma once
// The rate prompt of the game scene: Yes opens the store page of the app; both answers close it.
#include "engine/Component.h"

class Game;

class RateWindow : public engine::Component {
public:
    Game* game = nullptr;

    void PressYesButton();
    void PressNoButton();

private:
    void Close();
};
