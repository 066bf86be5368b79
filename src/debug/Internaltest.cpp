#include "debug/Internaltest.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace {
// The clock sums frame steps in binary, so a sweep due on a frame can come out a hair short of
// a whole one; a frame is far longer than this, so no sweep ends a frame early because of it.
constexpr double kSweepSlack = 1e-9;
} // namespace

void Internaltest::Start() {
    textRT = &rect();
    startTime = time();
    // Local positions place the notice's pivot relative to the parent's, so the edges are
    // measured from each pivot: the sweep then stays on screen wherever the pivots sit.
    const engine::LocalRect own = textRT->Rect();
    const engine::RectTransform* parent = textRT->parent();
    const engine::LocalRect room = parent != nullptr ? parent->Rect() : own;
    minPos = room.yMin - own.yMin;     // bottom edge on the parent's bottom edge
    maxPos = room.yMax() - own.yMax(); // top edge on the parent's top edge
}

double Internaltest::SweepFraction() const {
    if (phaseTime <= 0) {
        return 1; // no sweep time: flip every frame instead of dividing by zero
    }
    return (time() - startTime) / phaseTime;
}

void Internaltest::Update() {
    if (textRT == nullptr) {
        return;
    }
    const double t = SweepFraction();
    const bool done = t >= 1 - kSweepSlack;
    const float k = done ? 1.0f : static_cast<float>(std::clamp(t, 0.0, 1.0));
    const float from = isMovingUp ? minPos : maxPos;
    const float to = isMovingUp ? maxPos : minPos;
    textRT->SetLocalY(std::lerp(from, to, k)); // exact at both ends
    if (done) {
        isMovingUp = !isMovingUp;
        startTime = time();
    }
}
