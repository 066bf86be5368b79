// Mouse and touch become one pointer stream in renderer pixels.
#include "platform/PointerInput.h"
#include <gtest/gtest.h>

namespace {

using engine::PointerEvent;
using Type = engine::PointerEvent::Type;

// SDL keeps motion and button data in different members of the event union, so the helper fills
// the one that belongs to the type. SDL_TOUCH_MOUSEID as the device marks mouse events that SDL
// makes up from touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse, which reports window
// units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class PointerInputTest : public ::testing::Test {
protected:
    // A high-density window: 100x200 window units, 200x400 pixels.
    std::optional<PointerEvent> Feed(const SDL_Event& e) {
        return input_.Convert(e, {100, 200}, {200, 400});
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next line.
    void ExpectEvent(const SDL_Event& e, Type type, float x, float y) {
        auto p = Feed(e);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->type, type);
        EXPECT_FLOAT_EQ(p->pixel.x, x);
        EXPECT_FLOAT_EQ(p->pixel.y, y);
    }
    // GoogleTest builds a new fixture for each test, so a held button or finger lasts across calls
    // within one test but not into the next.
    platform::PointerInput input_;
};

TEST_F(PointerInputTest, MouseIsScaledToPixels) {
    ExpectEvent(Mouse(SDL_MOUSEMOTION, 10, 20), Type::Move, 20, 40);
    ExpectEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Type::Down, 20, 40);
    ExpectEvent(Mouse(SDL_MOUSEMOTION, 30, 40), Type::Move, 60, 80);
    ExpectEvent(Mouse(SDL_MOUSEBUTTONUP, 30, 40), Type::Up, 60, 80);
}

// Mouse events made up from touches are dropped, since the finger events already report the same
// touch. A release counts only after an accepted press, and neither press above it was accepted.
TEST_F(PointerInputTest, IgnoredMouseEvents) {
    EXPECT_FALSE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Feed(Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(Feed(Mouse(SDL_MOUSEBUTTONUP, 1, 1))) << "a release with no press";
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(Feed(key));
}

// The first finger down owns the pointer until it lifts, and other fingers and mouse presses are
// ignored meanwhile. Its position is scaled by the pixel size: 0.5 * 200 = 100 and 0.25 * 400 =
// 100.
TEST_F(PointerInputTest, FirstFingerIsThePointer) {
    ExpectEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Type::Down, 100, 100);
    EXPECT_FALSE(Feed(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f))) << "a second finger";
    EXPECT_FALSE(Feed(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)));
    EXPECT_FALSE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1))) << "no mouse press during a touch";
    EXPECT_FALSE(Feed(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f)));
    ExpectEvent(Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f), Type::Move, 150, 200);
    ExpectEvent(Finger(SDL_FINGERUP, 7, 0.75f, 0.5f), Type::Up, 150, 200);
    // Finger 8 was ignored before but may take over now that finger 7 has lifted. A fraction of 1
    // maps to 400, the full height, and is not pulled back to 399.
    ExpectEvent(Finger(SDL_FINGERDOWN, 8, 0, 1), Type::Down, 0, 400); // the pointer is free again
}

} // namespace
