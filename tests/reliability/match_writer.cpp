// Keeps a saved match changing for the kill test: the game, headless on the fixed clock, with
// the built-in player, plays on from the match in the data folder (or a new one). Just before
// each save replaces match.json it prints the match being saved on one line, so the test knows
// every state the file may legitimately hold.
// Usage: match_writer DATA_DIR SEED
#include "cli/Runner.h"
#include "platform/MakeBackend.h"
#include "scenes/Scenes.h"
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: match_writer DATA_DIR SEED\n", stderr);
        return 2;
    }
    cli::Options options;
    options.headless = true;
    options.fast = true;
    options.autoplay = true;
    options.dataDir = argv[1];
    options.seed = std::stoull(argv[2]);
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
    const cli::GameHooks hooks{[](engine::World& w) { RegisterAllScenes(w, {}); }, FirstSceneName(),
                               [](engine::World& w) {
                                   BuildPersistentObjects(w, {});
                               }};
    int exitCode = 0;
    auto session = cli::GameSession::Start(options, *backend, hooks, &exitCode);
    if (!session) {
        return exitCode;
    }
    session->World().savedGame().beforeRenameForTesting = [](const std::string& text) {
        std::printf("%s\n", nlohmann::json::parse(text).dump().c_str());
        std::fflush(stdout);
    };
    while (session->Step(0)) {
    }
    return session->Finish();
}
