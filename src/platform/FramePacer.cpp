#include "platform/FramePacer.h"
#include <algorithm>

namespace platform {

FramePacer::FramePacer(double hz, bool vsync)
    : period_(Uint64(double(SDL_GetPerformanceFrequency()) / std::clamp(hz, 30.0, 240.0))),
      last_(SDL_GetPerformanceCounter()), vsync_(vsync) {}

void FramePacer::Wait() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 elapsed = now - last_;
    const Uint64 shortest = vsync_ ? period_ / 2 : period_;
    if (elapsed >= shortest) {
        // On time or late: start the next frame from now rather than trying to catch up.
        last_ = elapsed < 2 * period_ && !vsync_ ? last_ + period_ : now;
        return;
    }
    const Uint64 remaining = period_ - elapsed;
    const Uint32 ms = Uint32((remaining * 1000 + SDL_GetPerformanceFrequency() / 2) /
                             SDL_GetPerformanceFrequency());
    if (ms > 0) {
        SDL_Delay(ms);
    }
    last_ += period_;
}

} // namespace platform
