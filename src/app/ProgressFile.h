#pragma once
// The player's progress as one file, to keep a copy or to carry it to another device: one JSON
// object with the name and version of its format and the data folder's three stores as they are
// on disk, "prefs.json" (the preferences' object), "stats.json" (the record's object) and
// "match.json" (the match in progress, or null without one). It is read only up to a cap, as the
// stores are, and each part is checked as loading its store checks it (a JSON object under the
// store's cap; a match play could have reached): a file with any part the game could not load is
// refused whole. Keys a later version adds beside the three are ignored; a version this build
// cannot read says so by its number.
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

// Each store's text, as the store writes it.
struct ProgressParts {
    std::string prefs;
    std::string stats;
    std::optional<std::string> match; // none: no match to continue
    bool operator==(const ProgressParts&) const = default;
};

// Why a file is refused, as the player is told it.
enum class ProgressFault {
    NONE,
    NOT_PROGRESS, // not JSON, no progress file of this game's, or larger than one can be
    NEWER,        // a later version's format, which this one cannot read
    DAMAGED,      // a progress file with a part its store would not load
};

struct ProgressRead {
    std::optional<ProgressParts> parts; // none when refused
    ProgressFault fault = ProgressFault::NONE;
    std::string why; // what is wrong, to follow the file's name in a message
};

constexpr const char* kProgressFormat = "dominoes-progress";
constexpr int kProgressVersion = 1;
// Three stores at their cap, and the file's own few keys.
std::size_t MaxProgressBytes();

// The file of sound parts (each store's text a JSON object, the match's one that loads).
std::string ProgressToText(const ProgressParts& parts);
ProgressRead ProgressFromText(const std::string& text);
// "dominoes-progress-2027-01-31.json", by the local date of `when`.
std::string ProgressFileName(std::time_t when);
// The text code of the line that tells the player why a file was refused.
std::string ProgressFaultCode(ProgressFault fault);
