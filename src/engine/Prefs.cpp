/*
 * Holds preferences as ints, floats and strings in memory and keeps them in one file as a JSON
 * object. Load fills the values, the getters read them with a fallback for a missing key or
 * unsuitable type, and Save writes them back unless the file is known to hold the same text. That
 * knowledge is onFile_: it is set only when the file's text is exactly what the values would be
 * written as, and empty means the next Save must write.
 */
#include "engine/Prefs.h"
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

PreferenceStore::PreferenceStore(std::string path, LogFn log)
    : log_(log), file_(std::move(path), "preferences", "starting from first-launch values",
                       kMaxFileBytes, std::move(log)) {}

void PreferenceStore::Log(const std::string& line) const {
    if (log_) {
        log_("preferences: " + line);
    }
}

void PreferenceStore::Load() {
    values_.clear();
    onFile_.clear();
    if (const std::optional<std::string> text = file_.Read()) {
        Parse(*text);
        // A file with other formatting or with ignored keys does not match, so the next Save
        // rewrites it.
        if (Text() == *text) {
            onFile_ = *text;
        }
    }
}

void PreferenceStore::Parse(const std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        file_.MoveAside(json.is_discarded() ? "is not valid JSON" : "is not a JSON object");
        return;
    }
    for (const auto& [key, v] : json.items()) {
        // A whole number outside the int range falls through to the float case: 3000000000 is kept
        // as a float, while 1e39 fits neither and is ignored.
        if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max()) {
            values_[key] = v.get<int>();
        } else if (v.is_number() &&
                   std::abs(v.get<double>()) <= std::numeric_limits<float>::max()) {
            values_[key] = v.get<float>();
        } else if (v.is_string()) {
            values_[key] = v.get<std::string>();
        } else {
            Log("ignoring key \"" + key +
                "\" with a value that is not a storable number or string");
        }
    }
}

std::string PreferenceStore::Text() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : values_) {
        std::visit([&](const auto& x) { json[entry.first] = x; }, entry.second);
    }
    return json.dump(2) + "\n";
}

// Over the cap, keys that owned_ does not claim are erased from the values themselves, so they are
// gone from memory too. Without owned_ nothing is dropped.
std::string PreferenceStore::TextUnderCap() {
    std::string text = Text();
    if (text.size() <= kMaxFileBytes || !owned_) {
        return text; // a store still too large is refused by the file, and that is told
    }
    std::size_t dropped = 0;
    for (auto it = values_.begin(); it != values_.end();) {
        if (owned_(it->first)) {
            ++it;
        } else {
            it = values_.erase(it);
            ++dropped;
        }
    }
    if (dropped > 0) {
        Log("the store would be larger than the " + std::to_string(kMaxFileBytes >> 20) +
            " MB a load reads; " + std::to_string(dropped) +
            " keys this game does not use are "
            "dropped");
        text = Text();
    }
    return text;
}

bool PreferenceStore::Save() {
    // Counted first, so a Save that finds nothing to write counts too.
    ++saves_;
    std::string text = TextUnderCap();
    if (notKept() == NotKept::No && !onFile_.empty() && text == onFile_) {
        return true; // the file already says this; a start-up need not wait on the disk for it
    }
    if (!WriteFile(text)) {
        return false;
    }
    onFile_ = std::move(text);
    return true;
}

bool PreferenceStore::WriteFile(const std::string& text) {
    // Set afresh for each write, so a hook changed or cleared since the last one is not run by
    // mistake.
    file_.beforeRenameForTesting = nullptr;
    if (beforeRenameForTesting) {
        file_.beforeRenameForTesting = [hook = beforeRenameForTesting](const std::string&) {
            hook();
        };
    }
    return file_.Write(text);
}

bool PreferenceStore::SaveText(const std::string& text) {
    ++saves_;
    // The file is written before the values are touched, so a failed write leaves the store as it
    // was. Text that is not a JSON object leaves it empty.
    if (!WriteFile(text)) {
        return false;
    }
    values_.clear();
    Parse(text);
    onFile_ = Text() == text ? text : std::string();
    return true;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const int* i = std::get_if<int>(&it->second)) {
        return *i;
    }
    return fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const float* f = std::get_if<float>(&it->second)) {
        return *f;
    }
    // A number written as 2 loads as an int, so a float key takes both kinds; GetInt gives its
    // fallback for a float.
    if (const int* i = std::get_if<int>(&it->second)) {
        return static_cast<float>(*i);
    }
    return fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const std::string* s = std::get_if<std::string>(&it->second)) {
        return *s;
    }
    return fallback;
}

} // namespace engine
