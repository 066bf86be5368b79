#pragma once
// A test world on the 1080 x 1920 screen with helpers to build rectangles and read their edges.
#include "support/TestWorld.h"
#include <gtest/gtest.h>

namespace layout_test {

struct Edges {
    float left, bottom, right, top;
};

inline Edges WorldEdges(const engine::RectTransform& rt) {
    engine::Vec2 c[4];
    rt.WorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

inline void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

struct LayoutFixture : ::testing::Test {
    testing_support::TestWorld tw{1080, 1920};
    engine::Node& root = tw->sceneRoot();

    // A rectangle of a fixed size, centred in its parent.
    static engine::Node& Sized(engine::Node& parent, const char* name, engine::Vec2 size) {
        engine::Node& n = parent.AddChild(name);
        n.rect().sizeDelta = size;
        return n;
    }
    // A rectangle over the whole of its parent.
    static engine::Node& Stretched(engine::Node& parent, const char* name) {
        engine::Node& n = parent.AddChild(name);
        n.rect().Stretch();
        return n;
    }
};

} // namespace layout_test
