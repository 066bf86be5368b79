#pragma once
// A window that asks before something that cannot be undone (leaving a match for a new one):
// it fades in over what is behind it, and its two answers either go on with the action it was
// given or leave everything as it was. Both answers play the click and hide it at once.
#include "board/Question.h"
#include "engine/Routine.h"
#include <functional>

namespace engine {
class FadeGroup;
}

class QuestionWindow : public Question {
public:
    engine::FadeGroup* CG = nullptr; // setting: the whole window

    // Shows the window; `onConfirm` runs once if the player confirms.
    void Ask(std::function<void()> onConfirm) override;
    void PressConfirmButton() override;
    void PressCancelButton() override;
    bool IsAsking() const override;

private:
    engine::Routine CR_FadeIn();
    void Hide();
    std::function<void()> onConfirm_;
};
