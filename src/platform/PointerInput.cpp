/*
 * Allows one press at a time, from the left mouse button or one finger, and returns nothing for
 * events it rejects. Convert sorts events by type and hands touches to FromFinger. Both share
 * finger_ and mouseDown_, which are never set together because each kind of press is refused while
 * the other is held. Events must be passed in order, since a release is matched against the
 * remembered press.
 */
#include "platform/PointerInput.h"

namespace platform {
namespace {

using engine::PointerEvent;
using engine::Vec2;

// Scales by pixels per window unit: x 100 in an 800-wide window of 1600 pixels gives 200. A zero
// window size keeps the factor at 1 instead of dividing by zero.
PointerEvent Make(PointerEvent::Type type, float x, float y, Vec2 windowSize, Vec2 pixelSize) {
    const float sx = windowSize.x > 0 ? pixelSize.x / windowSize.x : 1;
    const float sy = windowSize.y > 0 ? pixelSize.y / windowSize.y : 1;
    return {type, {x * sx, y * sy}};
}

} // namespace

std::optional<PointerEvent> PointerInput::FromFinger(const SDL_TouchFingerEvent& f,
                                                     Vec2 pixelSize) {
    using Type = PointerEvent::Type;
    const PointerEvent::Type type = f.type == SDL_FINGERDOWN ? Type::Down
                                    : f.type == SDL_FINGERUP ? Type::Up
                                                             : Type::Move;
    if (type == Type::Down) {
        if (finger_ || mouseDown_) {
            return std::nullopt;
        }
        finger_ = f.fingerId;
    } else if (!finger_ || *finger_ != f.fingerId) {
        return std::nullopt;
    }
    if (type == Type::Up) {
        finger_.reset();
    }
    // SDL reports touch positions as fractions of the window, so the window size is not needed.
    return PointerEvent{type, {f.x * pixelSize.x, f.y * pixelSize.y}};
}

std::optional<PointerEvent> PointerInput::Convert(const SDL_Event& event, Vec2 windowSize,
                                                  Vec2 pixelSize) {
    using Type = PointerEvent::Type;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        // Touch already arrives as finger events; SDL's mouse copies of it would double it.
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT ||
            (finger_ && event.type == SDL_MOUSEBUTTONDOWN)) {
            return std::nullopt;
        }
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Drops a release whose press was refused while a finger was down, so no Up comes without
        // its Down.
        if (down == mouseDown_) {
            return std::nullopt;
        }
        mouseDown_ = down;
        return Make(down ? Type::Down : Type::Up, float(b.x), float(b.y), windowSize, pixelSize);
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || finger_) {
            return std::nullopt;
        }
        return Make(Type::Move, float(event.motion.x), float(event.motion.y), windowSize,
                    pixelSize);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return FromFinger(event.tfinger, pixelSize);
    default:
        return std::nullopt;
    }
}

} // namespace platform
