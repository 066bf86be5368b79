// The keyboard and a game controller become the engine's few keys.
#include "platform/KeyInput.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Key;

// The event starts zeroed, so fields not set here read as 0. The defaults describe a first press
// with no modifier held; a non-zero `repeat` marks the further presses SDL sends while a key is
// held down.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The type is a parameter so that one helper builds both presses and releases. The button's
// `state` field stays zero in either case, so a press is told from a release by the event type
// alone.
SDL_Event PadButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// The value covers the whole signed 16-bit range, from -32768 to 32767, so the two ends differ in
// magnitude by one.
SDL_Event Stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// An empty `key` means the event must give no key at all; `repeat` is compared only when a key
// came out.
struct Case {
    const char* what;
    SDL_Event event;
    std::optional<Key> key;
    bool repeat = false;
};

} // namespace

TEST(KeyInput, EachKeyAndButtonStandsForOneGameKey) {
    const std::vector<Case> cases{
        {"left arrow", KeyDown(SDLK_LEFT), Key::Left},
        {"right arrow", KeyDown(SDLK_RIGHT), Key::Right},
        {"up arrow", KeyDown(SDLK_UP), Key::Up},
        {"down arrow", KeyDown(SDLK_DOWN), Key::Down},
        {"return", KeyDown(SDLK_RETURN), Key::Enter},
        {"keypad enter", KeyDown(SDLK_KP_ENTER), Key::Enter},
        {"space", KeyDown(SDLK_SPACE), Key::Space},
        {"tab", KeyDown(SDLK_TAB), Key::Tab},
        {"shift+tab is still tab", KeyDown(SDLK_TAB, KMOD_LSHIFT), Key::Tab},
        {"d", KeyDown(SDLK_d), Key::D},
        {"h", KeyDown(SDLK_h), Key::H},
        {"ctrl+h belongs to the desktop", KeyDown(SDLK_h, KMOD_LCTRL), std::nullopt},
        {"escape", KeyDown(SDLK_ESCAPE), Key::Escape},
        {"a held arrow repeats", KeyDown(SDLK_RIGHT, KMOD_NONE, 1), Key::Right, true},
        {"alt+tab belongs to the desktop", KeyDown(SDLK_TAB, KMOD_LALT), std::nullopt},
        {"ctrl+d belongs to the desktop", KeyDown(SDLK_d, KMOD_RCTRL), std::nullopt},
        {"a key the game does not use", KeyDown(SDLK_q), std::nullopt},
        {"d-pad left", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
         Key::Left},
        {"d-pad down", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
         Key::Down},
        {"a", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), Key::Enter},
        {"b", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), Key::Escape},
        {"start", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START), Key::Escape},
        {"x", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X), Key::Tab},
        {"a button let go", PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
         std::nullopt},
        {"a shoulder button",
         PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh converter for each row keeps anything remembered from one event out of the next.
        platform::KeyInput input;
        const auto got = input.Convert(c.event);
        // A mismatch here ends the test, so the `*c.key` below is reached only when the row holds
        // a key.
        ASSERT_EQ(got.has_value(), c.key.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(got->key, *c.key) << c.what;
            EXPECT_EQ(got->repeat, c.repeat) << c.what;
        }
    }
}

TEST(KeyInput, AStickPressesOnceUntilItComesBackToTheMiddle) {
    platform::KeyInput input;
    // Both marks are taken from the class, so the sequence below still probes their exact edges if
    // they are retuned.
    const auto press = platform::KeyInput::kStickPress;
    const auto release = platform::KeyInput::kStickRelease;
    std::vector<std::string> keys;
    // Events that give no key leave no trace in the list, so its length counts the presses. Keys
    // are kept as numbers in text, which a failed comparison can print.
    auto feed = [&](Uint8 axis, int value) {
        if (const auto k = input.Convert(Stick(axis, static_cast<Sint16>(value)))) {
            keys.push_back(std::to_string(static_cast<int>(k->key)));
        }
    };
    feed(SDL_CONTROLLER_AXIS_LEFTX, press - 1);   // not far enough
    feed(SDL_CONTROLLER_AXIS_LEFTX, press);       // right
    feed(SDL_CONTROLLER_AXIS_LEFTX, 32767);       // held
    feed(SDL_CONTROLLER_AXIS_LEFTX, release);     // still held: no chatter near the mark
    // Had the value at the release mark let go of the stick, this would add a second Right.
    feed(SDL_CONTROLLER_AXIS_LEFTX, press);       //
    feed(SDL_CONTROLLER_AXIS_LEFTX, release - 1); // back in the middle
    feed(SDL_CONTROLLER_AXIS_LEFTX, -press);      // left
    // The X axis is still pushed left here, so Up comes out only if each axis keeps its own state.
    feed(SDL_CONTROLLER_AXIS_LEFTY, -32768);      // up, on its own axis
    // Passing through the middle lets go of Up before the push the other way.
    feed(SDL_CONTROLLER_AXIS_LEFTY, 0);
    feed(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // down
    feed(SDL_CONTROLLER_AXIS_RIGHTX, 32767); // the right stick moves nothing
    const auto k = [](Key key) {
        return std::to_string(static_cast<int>(key));
    };
    // Eleven movements leave four keys, in the order they were pressed.
    EXPECT_EQ(keys,
              (std::vector<std::string>{k(Key::Right), k(Key::Left), k(Key::Up), k(Key::Down)}));
}
