/*
 * Computes the flight of a copy onto its board tile. CR_GlideAndLand records the start once, then
 * calls GlideStep for each tween step with the linear time t and the eased value e, and reveals
 * the tile at the end. The container carries the position, while the copy carries lift, turn and
 * scale.
 */
#include "board/GlideMath.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include <cmath>

float ShortestTurn(float worldRotation) {
    // A turn of 270 becomes -90, and one of 180 stays as it is.
    float delta = std::fmod(worldRotation, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

void GlideStep(const GlideStart& from, engine::RectTransform& container,
               engine::RectTransform& copy, const engine::RectTransform& target,
               const engine::RectTransform& board, float t, float e) {
    const engine::Vec3 T = target.WorldPosition();
    container.SetWorldPosition(
        {from.P0.x + e * (T.x - from.P0.x), from.P0.y + e * (T.y - from.P0.y), 0});
    container.SetLocalZ(0);
    // The lift fades to nothing: from 60, it is 30 when e is 0.5.
    copy.SetLocalPosition({0, from.y0 - e * from.y0, 0});
    copy.rotation = t * ShortestTurn(target.WorldRotation());
    const float s = from.s0 + e * (board.scale.x - from.s0);
    copy.SetUniformScale(s);
}

// The glide is taken by value, so the lambdas below refer to the coroutine's own handles across
// the waits; `landed` is a reference and must outlive the routine.
engine::Routine CR_GlideAndLand(Glide glide, bool& landed) {
    landed = false;
    if (!glide.copy || !glide.target || glide.container == nullptr || glide.board == nullptr) {
        co_return;
    }
    const GlideStart from = GlideStart::Take(*glide.container, glide.copy->rect());
    float reached = 0;
    // The flights read the clock as float seconds, as their start time is kept.
    engine::TweenPace pace = engine::TweenPace().WaitFirst().FloatClockFrom(0).GoOnWhile(
        [&glide] { return glide.copy && glide.target; });
    co_await engine::TweenSteps(
        glide.seconds, glide.curve,
        [&](const engine::TweenStep& s) {
            GlideStep(from, *glide.container, glide.copy->rect(), glide.target->rect(),
                      *glide.board, s.t, s.eased);
            // Stays below 1 when GoOnWhile cuts the flight short, which is how the code after the
            // wait knows not to land.
            reached = s.t;
        },
        std::move(pace));
    if (reached < 1) {
        co_return; // a new round cleared the copy or the tile on the way
    }
    if (auto* piece = glide.target->GetComponent<Piece>()) {
        piece->SetAlpha(1);
    }
    if (glide.placeSound) {
        glide.placeSound();
    }
    landed = true;
}
