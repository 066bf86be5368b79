#pragma once
// The game as the kill tests' writers run it: headless, on the fixed clock, with the built-in
// player, on the data folder the options name. `follow` sets the writer's seams on the world
// once the manager has woken, before the first frame.
#include "cli/Runner.h"
#include "platform/MakeBackend.h"
#include "scenes/ManagerObject.h"
#include "scenes/Scenes.h"
#include <cstdio>
#include <functional>
#include <string>

namespace reliability {

inline int PlayWriter(cli::Options options, const std::function<void(engine::World&)>& follow) {
    options.headless = true;
    options.fast = true;
    options.autoplay = true;
    platform::BackendOptions backendOptions;
    backendOptions.headless = true;
    backendOptions.assetsDir = DOMINOES_ASSETS;
    backendOptions.dataDir = options.dataDir;
    std::string error;
    auto backend = platform::MakeBackend(backendOptions, &error);
    if (!backend) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const ManagerOptions manager{false, false, options.rules};
    const cli::GameHooks hooks{[manager](engine::World& w) { RegisterAllScenes(w, manager); },
                               FirstSceneName(),
                               [manager](engine::World& w) {
                                   BuildPersistentObjects(w, manager);
                               }};
    int exitCode = 0;
    auto session = cli::GameSession::Start(options, *backend, hooks, &exitCode);
    if (!session) {
        return exitCode;
    }
    follow(session->World());
    while (session->Step(0)) {
    }
    return session->Finish();
}

} // namespace reliability
