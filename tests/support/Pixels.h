#pragma once
// Reading back pixels of a screenshot in tests.
#include <SDL.h>
#include <cstring>

namespace testing_support {

inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

} // namespace testing_support
