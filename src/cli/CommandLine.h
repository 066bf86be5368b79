#pragma once
// The command line (an external interface: keep it stable).
#include "round/MatchRules.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Screenshot {
    std::string path;
    long frame = 0;
};

struct Options {
    bool help = false;
    bool version = false;
    std::string dataDir;
    std::string language;
    int width = 540;
    int height = 960;
    bool headless = false;
    bool fast = false;
    long frames = -1; // quit after this many frames; -1 = run until closed
    std::vector<Screenshot> screenshots;
    std::optional<uint64_t> seed;
    std::string randomBytesFile;
    std::string scene;
    bool autoplay = false;
    long matches = -1; // with autoplay: quit after this many finished matches
    bool pips = false;
    bool watchReplays = false; // with autoplay: each round is watched again before going on
    std::string traceFile;
    bool debugOverlay = false;
    bool internalTest = false;
    RulesOverride rules; // --mode, --opponent, --target: the next match's, for this run
    // --export FILE, --import FILE: the stores to or from one progress file, and no game.
    std::string exportFile;
    std::string importFile;
    // --verify-trace FILE: the trace checked against the run's strong bytes, and no game.
    std::string verifyTraceFile;
};

struct ParseResult {
    Options options;
    std::string error; // one line naming the option; empty when the line was good
};

ParseResult Parse(const std::vector<std::string>& args);
// What each option's value alone cannot tell: options that only work with another, a screenshot
// after the last frame, a scene the game does not have. One line naming the option, or empty.
// Run before anything is created or written.
std::string CheckOptions(const Options& options, const std::vector<std::string>& sceneNames);
// An output (a screenshot, the trace, an exported progress file) that would write over a file of
// the data folder `dataDir`
// (the one this run uses): one line naming the option, or empty. Run before anything is written.
std::string CheckOutputs(const Options& options, const std::string& dataDir);

// The browser's way in: the page's own arguments, which must all be good, then the options of
// the address, one argument each ("--seed=7"). An address option the game cannot take (a bad
// value, one that needs another) is left out, its line added to `ignored`, and the game starts
// without it.
ParseResult ParseLeniently(const std::vector<std::string>& fixed,
                           const std::vector<std::string>& optional,
                           const std::vector<std::string>& sceneNames,
                           std::vector<std::string>& ignored);
std::string Usage();
constexpr const char* kUsageHint = "Try 'dominoes --help' for the list of options.";

} // namespace cli
