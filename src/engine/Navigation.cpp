/*
 * Finds the next focus in one pass over the points, splitting each offset into a part along the
 * pressed direction and a part across it, and keeping the lowest weighted score.
 */
#include "engine/Navigation.h"
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The y axis points up the screen, so Up is positive y.
Vec2 Unit(Direction d) {
    switch (d) {
    case Direction::Left:
        return {-1, 0};
    case Direction::Right:
        return {1, 0};
    case Direction::Up:
        return {0, 1};
    case Direction::Down:
        return {0, -1};
    }
    return {0, 0};
}

constexpr float kTan60 = 1.7320508f;
constexpr float kAcrossWeight = 2;

} // namespace

int NeighbourIndex(const std::vector<Vec2>& points, int from, Direction direction) {
    if (from < 0 || static_cast<size_t>(from) >= points.size()) {
        return -1;
    }
    const Vec2 u = Unit(direction);
    const Vec2 origin = points[static_cast<size_t>(from)];
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 d = points[i] - origin;
        const float along = d.x * u.x + d.y * u.y;
        const float across = std::fabs(d.x * u.y - d.y * u.x);
        // The half-unit minimum drops points behind or practically level with the start, including
        // duplicates of it.
        if (static_cast<int>(i) == from || along <= 0.5f || across > along * kTan60) {
            continue;
        }
        // Pressing Up, a point 30 straight above scores 900, while one 20 up and 20 aside scores
        // 400 + 1600 = 2000 and loses.
        const float score = along * along + across * across * kAcrossWeight * kAcrossWeight;
        // The strict comparison lets the lower index win a tie.
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace engine
