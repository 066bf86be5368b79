/*
 * Keeps each logged line in memory and can echo it to standard error, passing the length
 * explicitly because a string_view need not end in a zero.
 */
#include "engine/Platform.h"
#include <cstdio>

namespace engine {

void RecordingPlatform::Log(std::string_view line) {
    logLines.emplace_back(line);
    if (echoToStderr) {
        std::fprintf(stderr, "[dominoes] %.*s\n", static_cast<int>(line.size()), line.data());
    }
}

} // namespace engine
