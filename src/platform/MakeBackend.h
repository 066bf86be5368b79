#pragma once
// Picks and builds the backend the game runs on: an SDL window, or headless for tests and
// autoplay. Failures (no video, a missing font) come back as a message naming the cause.
#include "engine/Backend.h"
#include <memory>
#include <string>

namespace platform {

struct BackendOptions {
    bool headless = false;
    int width = 540; // window size (or the headless screen) in pixels
    int height = 960;
    std::string assetsDir;
    std::string dataDir;  // empty: the per-user data folder
    std::string language; // empty: from the operating system's locale
    bool vsync = true;
};

std::unique_ptr<engine::Backend> MakeBackend(const BackendOptions& options, std::string* error);

} // namespace platform
