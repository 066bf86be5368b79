#pragma once
// Runs the game on a backend: builds the services from the command line, starts the first
// scene and steps frames until the window closes or the frame limit is reached.
#include "cli/CommandLine.h"
#include "engine/Backend.h"
#include "engine/World.h"
#include <functional>
#include <string>

namespace cli {

struct GameHooks {
    std::function<void(engine::World&)> registerScenes;
    std::string firstScene;
    // Builds the manager's persistent object; used when --scene skips the first scene.
    std::function<void(engine::World&)> buildPersistent;
};

// Returns the process exit code.
int Run(const Options& options, engine::Backend& backend, const GameHooks& hooks);

} // namespace cli
