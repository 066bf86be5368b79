#pragma once
// The settings panel's choices for the next match: the rule set, the opponent's level and the
// points that end a match. Each is a row of buttons, the chosen one in its own colour; a press
// keeps the choice at once (the match in progress, if any, keeps its own).
#include "engine/Component.h"
#include "round/MatchRules.h"
#include <string>
#include <vector>

namespace engine {
class Image;
}

class GameManager;

class MatchChoices : public engine::Component {
public:
    GameManager* manager = nullptr; // keeps the choices; from the scene builder
    // A button of a row and the value it chooses (a GameMode, an OpponentLevel or the points).
    struct Choice {
        int value = 0;
        engine::Image* face = nullptr;
    };
    std::vector<Choice> ruleButtons;
    std::vector<Choice> levelButtons;
    std::vector<Choice> targetButtons;
    std::string chosenFace = "svg/button_green.svg";
    std::string otherFace = "svg/button_blue.svg";

    void Start() override;
    void PressRuleButton(GameMode mode);
    void PressLevelButton(OpponentLevel level);
    void PressTargetButton(int target);
    // Every row shows the manager's choice.
    void Show();
};
