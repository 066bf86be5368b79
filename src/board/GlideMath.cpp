#include "board/GlideMath.h"
#include <cmath>

float ShortestTurn(float worldRotation) {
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
    copy.SetLocalPosition({0, from.y0 - e * from.y0, 0});
    copy.rotation = t * ShortestTurn(target.WorldRotation());
    const float s = from.s0 + e * (board.scale.x - from.s0);
    copy.SetUniformScale(s);
}
