#pragma once
// Owning pointers for SDL objects, so every early return frees what was made so far.
#include <SDL.h>
#include <SDL_ttf.h>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {

struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
    void operator()(SDL_GameController* p) const { SDL_GameControllerClose(p); }
};
template <class T> using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// Where the platform layer writes its log lines (the backend's Platform::Log).
using LogFn = std::function<void(std::string_view)>;

} // namespace platform
