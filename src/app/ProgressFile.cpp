/*
 * Converts between the three store texts and the single progress file. Writing parses each text
 * and nests it as an object; reading goes the other way, checking size, JSON, format name, version
 * and then each part, and stops at the first fault with its kind and a reason. Parts are handed
 * back only when all of them pass, so a caller never receives half of a file's progress.
 */
#include "app/ProgressFile.h"
#include "engine/FileRead.h"
#include "engine/Prefs.h"
#include "round/MatchFile.h"
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The store texts as the stores write them: the preferences and the record at two spaces, the
// match at one (MatchToText), each ending its line.
std::string StoreText(const json& object) {
    return object.dump(2) + "\n";
}

// Kept apart from StoreText for its indent: the match is written at one space, so its size is
// measured in that form.
std::string MatchText(const json& object) {
    return object.dump(1) + "\n";
}

ProgressRead Refused(ProgressFault fault, std::string why) {
    return {std::nullopt, fault, std::move(why)};
}

// A part that loads as its store loads it: a JSON object, not larger than the store may be.
std::optional<std::string> StorePart(const json& file, const char* name, std::string& why) {
    // The reason is worded to follow the file's name in a message, like the other refusals here.
    const auto it = file.find(name);
    if (it == file.end() || !it->is_object()) {
        why = std::string("holds no \"") + name + "\" object";
        return std::nullopt;
    }
    std::string text = StoreText(*it);
    // The cap applies to the text as it would be stored, not as it stood in the file: a compact
    // file grows when indented, so a part can pass the whole file's limit and still fail here.
    if (text.size() > engine::PreferenceStore::kMaxFileBytes) {
        why = std::string("holds a \"") + name + "\" larger than the store may be (" +
              engine::SizeText(engine::PreferenceStore::kMaxFileBytes) + ")";
        return std::nullopt;
    }
    return text;
}

} // namespace

// The extra 4096 bytes leave room for the format, the version and the key names around three full
// stores.
std::size_t MaxProgressBytes() {
    return 3 * engine::PreferenceStore::kMaxFileBytes + 4096;
}

std::string ProgressToText(const ProgressParts& parts) {
    using ordered = nlohmann::ordered_json; // the format's name first, then the stores
    // Parsing without exceptions turns bad text into a discarded value, which is no object, so an
    // unreadable or empty store is written as {} instead of stopping the export.
    const auto object = [](const std::string& text) {
        ordered value = ordered::parse(text, nullptr, false);
        return value.is_object() ? value : ordered::object();
    };
    ordered file = ordered::object();
    file["format"] = kProgressFormat;
    file["version"] = kProgressVersion;
    file["prefs.json"] = object(parts.prefs);
    file["stats.json"] = object(parts.stats);
    // No match is written as null rather than left out, because reading refuses a file that lacks
    // the key.
    file["match.json"] = parts.match ? object(*parts.match) : ordered(nullptr);
    return file.dump(1) + "\n";
}

ProgressRead ProgressFromText(const std::string& text) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > MaxProgressBytes()) {
        return Refused(ProgressFault::NOT_PROGRESS, "is larger than a progress file can be (" +
                                                        engine::SizeText(MaxProgressBytes()) + ")");
    }
    const json file = json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        // A progress file cut short still names its format: that one is damaged.
        const bool ours = text.find(kProgressFormat) != std::string::npos;
        return Refused(ours ? ProgressFault::DAMAGED : ProgressFault::NOT_PROGRESS,
                       file.is_discarded() ? "is not valid JSON" : "is not a JSON object");
    }
    const auto format = file.find("format");
    if (format == file.end() || *format != kProgressFormat) {
        return Refused(ProgressFault::NOT_PROGRESS,
                       std::string("is not a progress file of this game (no \"format\": \"") +
                           kProgressFormat + "\")");
    }
    const auto version = file.find("version");
    // The version must be a whole number from 1 up: 0, 1.0 and "1" all count as damaged, while 2
    // gets past this test and is refused below as newer.
    if (version == file.end() || !version->is_number_integer() || *version < 1) {
        return Refused(ProgressFault::DAMAGED, "has no version of its format");
    }
    if (*version > kProgressVersion) {
        return Refused(ProgressFault::NEWER, "was written by a newer version of the game (format " +
                                                 version->dump() + "; this one reads " +
                                                 std::to_string(kProgressVersion) + ")");
    }
    ProgressParts parts;
    std::string why;
    const std::optional<std::string> prefs = StorePart(file, "prefs.json", why);
    // The second part is looked at only if the first passed, so the reason still describes the
    // first failure.
    const std::optional<std::string> stats =
        prefs ? StorePart(file, "stats.json", why) : std::nullopt;
    if (!prefs || !stats) {
        return Refused(ProgressFault::DAMAGED, why);
    }
    parts.prefs = *prefs;
    parts.stats = *stats;
    const auto match = file.find("match.json");
    if (match == file.end() || !(match->is_null() || match->is_object())) {
        return Refused(ProgressFault::DAMAGED, "holds no \"match.json\" object or null");
    }
    if (match->is_object()) {
        std::string matchText = MatchText(*match);
        if (matchText.size() > engine::PreferenceStore::kMaxFileBytes) {
            return Refused(ProgressFault::DAMAGED, "holds a \"match.json\" larger than it may be");
        }
        // The text is loaded as a trial and the result dropped; what is handed on is the text
        // itself, once it is known to load.
        if (!MatchFromText(matchText, why)) {
            return Refused(ProgressFault::DAMAGED, "holds a \"match.json\" that " + why);
        }
        parts.match = std::move(matchText);
    }
    return {std::move(parts), ProgressFault::NONE, {}};
}

std::string ProgressFileName(std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    // The date takes ten characters and a terminator, as in 2027-01-31, which fits in the sixteen.
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return std::string("dominoes-progress-") + date + ".json";
}

std::string ProgressFaultCode(ProgressFault fault) {
    switch (fault) {
    case ProgressFault::NONE:
        // An empty code means there is nothing to tell the player.
        return {};
    case ProgressFault::NOT_PROGRESS:
        return "progressRefused_notProgress";
    case ProgressFault::NEWER:
        return "progressRefused_newer";
    case ProgressFault::DAMAGED:
        return "progressRefused_damaged";
    }
    return {};
}
