// Keeps a saved match changing for the kill test: the game, headless on the fixed clock, with
// the built-in player, plays on from the match in the data folder (or a new one). Just before
// each save replaces match.json it prints the match being saved on one line, so the test knows
// every state the file may legitimately hold.
// Usage: match_writer DATA_DIR SEED
#include "reliability/WriterSession.h"
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: match_writer DATA_DIR SEED\n", stderr);
        return 2;
    }
    cli::Options options;
    options.dataDir = argv[1];
    options.seed = std::stoull(argv[2]);
    return reliability::PlayWriter(options, [](engine::World& world) {
        world.savedGame().beforeRenameForTesting = [](const std::string& text) {
            std::printf("%s\n", nlohmann::json::parse(text).dump().c_str());
            std::fflush(stdout);
        };
    });
}
