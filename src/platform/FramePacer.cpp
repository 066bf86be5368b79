#include "platform/FramePacer.h"
#include <algorithm>
#include <cmath>

namespace platform {

FramePacer::FramePacer(double hz, bool vsync)
    : period_(Uint64(double(SDL_GetPerformanceFrequency()) / std::clamp(hz, 30.0, 240.0))),
      last_(SDL_GetPerformanceCounter()), vsync_(vsync) {}

int FramePacer::PeriodsIn(double seconds) const {
    const double periods = seconds * double(SDL_GetPerformanceFrequency()) / double(period_);
    return periods < 1 ? 1 : periods > 1e6 ? 1000000 : int(std::ceil(periods));
}

void FramePacer::Wait(int periods, bool untilEvent) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 deadline = last_ + period_ * Uint64(std::max(periods, 1));
    // A sleep can end a little before the deadline, so `now` may still be behind `last_`.
    const Uint64 elapsed = now > last_ ? now - last_ : 0;
    if (vsync_ && periods <= 1 && elapsed >= period_ / 2) {
        last_ = now; // presenting waited for the display
        return;
    }
    if (now >= deadline) {
        // Late: keep the cadence when only a little late, otherwise start again from now.
        last_ = now - deadline < period_ ? deadline : now;
        return;
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint32 ms = Uint32(((deadline - now) * 1000 + freq / 2) / freq);
    if (untilEvent) {
        if (ms > 0 && SDL_WaitEventTimeout(nullptr, int(ms)) == 1) {
            last_ = SDL_GetPerformanceCounter(); // the next frame answers the event at once
            return;
        }
    } else if (ms > 0) {
        SDL_Delay(ms);
    }
    last_ = deadline;
}

} // namespace platform
