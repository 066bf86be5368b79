/*
 * Records log lines and plays back storage takeovers and picked files prepared in advance.
 */
#include "engine/Platform.h"
#include <cstdio>
#include <utility>

namespace engine {

void RecordingPlatform::Log(std::string_view line) {
    logLines.emplace_back(line);
    if (echoToStderr) {
        // A string_view need not end in a null, so the length is passed along.
        std::fprintf(stderr, "[dominoes] %.*s\n", static_cast<int>(line.size()), line.data());
    }
}

bool RecordingPlatform::TakeOverStorage() {
    if (!takeOver) {
        return false;
    }
    // Emptied before the call, so each callback runs once.
    std::exchange(takeOver, nullptr)();
    return true;
}

std::optional<std::string> RecordingPlatform::TakePickedFile() {
    if (pickedFiles.empty()) {
        return std::nullopt;
    }
    std::string next = std::move(pickedFiles.front());
    pickedFiles.pop_front();
    return next;
}

} // namespace engine
