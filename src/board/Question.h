#pragma once
// A question asked before something that cannot be undone, answered yes or no. The windows
// build the one the player sees (QuestionWindow); a round's windows only ask it.
#include "engine/Component.h"
#include <functional>

class Question : public engine::Component {
public:
    // Shows the question; `onConfirm` runs once if the player confirms.
    virtual void Ask(std::function<void()> onConfirm) = 0;
    virtual bool IsAsking() const = 0;
    virtual void PressConfirmButton() = 0;
    virtual void PressCancelButton() = 0;
};
