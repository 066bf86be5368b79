#include "board/PlayPointsTag.h"
#include "engine/Fade.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include <algorithm>
#include <string>

namespace {

// Of the rise: the share it takes to show, and the share at the end over which it fades.
constexpr float kShowShare = 0.15f;
constexpr float kFadeShare = 0.4f;

} // namespace

void PlayPointsTag::Show(int points, engine::Vec3 worldAt) {
    Hide(); // a tag still up starts over
    if (label != nullptr) {
        label->SetText("+" + std::to_string(points));
    }
    node().SetActive(true);
    engine::RectTransform& r = rect();
    r.SetWorldPosition(worldAt);
    const engine::Vec3 local = r.LocalPosition();
    start_ = engine::Vec2{local.x, local.y} + offset;
    // Whole on screen by a tile at the board's edge: kept inside its parent's width.
    if (const engine::Node* parent = node().parent()) {
        const float room = std::max(0.0f, (parent->rect().Size().x - r.Size().x) / 2);
        start_.x = std::clamp(start_.x, -room, room);
    }
    RiseStep(0);
    StartRoutine(CR_Rise());
}

void PlayPointsTag::Hide() {
    node().SetActive(false); // its routine stops with it
}

bool PlayPointsTag::IsShown() const {
    return node().activeSelf();
}

void PlayPointsTag::RiseStep(float t) {
    const float eased = 1 - (1 - t) * (1 - t); // quick off the board, slowing as it goes
    rect().SetLocalPosition({start_.x, start_.y + riseDistance * eased, 0});
    // A little pop as it shows: from 70 % past full size and back.
    const float pop = t < kShowShare ? 0.7f + 0.4f * t / kShowShare
                                     : 1.1f - 0.1f * std::min(1.0f, (t - kShowShare) / kShowShare);
    rect().SetUniformScale(pop);
    if (CG != nullptr) {
        const float in = std::min(1.0f, t / kShowShare);
        const float out = std::clamp((1 - t) / kFadeShare, 0.0f, 1.0f);
        CG->alpha = std::min(in, out);
    }
}

engine::Routine PlayPointsTag::CR_Rise() {
    co_await engine::TweenSteps(riseSeconds, std::nullopt,
                                [this](const engine::TweenStep& s) { RiseStep(s.t); });
    node().SetActive(false);
}
