/*
 * Maps SDL key, button and left-stick events to engine key events, or to nothing when an event
 * stands for no key. Convert chooses by event type: keys and buttons go through stateless lookups,
 * while stick motion goes through FromStick, which keeps one held flag per axis between calls.
 * Axis events must therefore reach the same object in order, even those that yield nothing, since
 * such an event may be the one that releases the axis.
 */
#include "platform/KeyInput.h"

namespace platform {
namespace {

using engine::Key;

// Matches keycodes, which follow the user's keyboard layout, not physical key positions.
std::optional<Key> FromKeyboard(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_d:
        return Key::D;
    case SDLK_h:
        return Key::H;
    case SDLK_ESCAPE:
        return Key::Escape;
    default:
        return std::nullopt;
    }
}

std::optional<Key> FromButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::Down;
    case SDL_CONTROLLER_BUTTON_A:
        return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
        return Key::Escape;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::Tab;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<engine::KeyEvent> KeyInput::FromStick(const SDL_ControllerAxisEvent& axis) {
    const bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return std::nullopt;
    }
    // Each axis has its own flag, so a diagonal push can press two keys, one per axis.
    bool& held = stickHeld_[horizontal ? 0 : 1];
    const int value = axis.value;
    if (held) {
        // After a push to 21000, 15000 keeps the axis held and 11999 releases it. A jump straight
        // to -21000 also keeps it held, so the opposite direction is not pressed.
        held = value >= kStickRelease || value <= -kStickRelease;
        return std::nullopt;
    }
    if (value < kStickPress && value > -kStickPress) {
        return std::nullopt;
    }
    held = true;
    // SDL's stick y grows downwards, as on the screen.
    const bool positive = value > 0;
    const Key key =
        horizontal ? (positive ? Key::Right : Key::Left) : (positive ? Key::Down : Key::Up);
    return engine::KeyEvent{key, false};
}

std::optional<engine::KeyEvent> KeyInput::Convert(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN: {
        // Shortcuts of the system and the desktop (Alt+Tab, Ctrl+D) are not the game's.
        if ((event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) {
            // Shift is not in the mask, so Shift+D still gives Key::D.
            return std::nullopt;
        }
        const auto key = FromKeyboard(event.key.keysym.sym);
        if (!key) {
            return std::nullopt;
        }
        return engine::KeyEvent{*key, event.key.repeat != 0};
    }
    case SDL_CONTROLLERBUTTONDOWN: {
        const auto key = FromButton(event.cbutton.button);
        if (!key) {
            return std::nullopt;
        }
        return engine::KeyEvent{*key, false};
    }
    case SDL_CONTROLLERAXISMOTION:
        return FromStick(event.caxis);
    default:
        return std::nullopt;
    }
}

} // namespace platform
