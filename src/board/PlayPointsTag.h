#pragma once
// The points of a scoring play, "+10", by the board end where the tile was laid: it pops in,
// rises a little and fades away, about a second in all. It takes no touch, so play goes on
// under it; a new score while it shows starts it over at the new end.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class FadeGroup;
class Label;
} // namespace engine

class PlayPointsTag : public engine::Component {
public:
    engine::FadeGroup* CG = nullptr; // setting: the tag's fade, which blocks no touch
    engine::Label* label = nullptr;  // setting: where "+N" is written
    float riseDistance = 110;        // setting: how far it rises, in its parent's units
    float riseSeconds = 1.1f;        // setting: the whole rise, pop-in to gone
    engine::Vec2 offset{0, 60};      // setting: where it starts from the tile's top edge

    // Shows "+points" rising from `worldAt` (the middle of a board tile's top edge).
    void Show(int points, engine::Vec3 worldAt);
    void Hide();
    bool IsShown() const;

private:
    engine::Routine CR_Rise();
    void RiseStep(float t);
    engine::Vec2 start_{0, 0};
};
