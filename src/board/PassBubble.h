#pragma once
// A short "Pass" by one side's hand, shown when that side could neither play nor draw: it fades
// in, stays a moment and fades out, about a second in all. It takes no touch, so play goes on
// under it; a new pass while it shows starts it over.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class FadeGroup;
}

class PassBubble : public engine::Component {
public:
    engine::FadeGroup* CG = nullptr; // setting: the bubble's fade, which blocks no touch
    float holdSeconds = 0.8f;        // setting: fully shown for this long between the fades

    void Show();
    void Hide();
    bool IsShown() const;

private:
    engine::Routine CR_Show();
};
