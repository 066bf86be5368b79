#include "engine/Prefs.h"
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

PreferenceStore::PreferenceStore(std::string path, LogFn log)
    : path_(std::move(path)), log_(std::move(log)) {}

void PreferenceStore::Log(const std::string& line) const {
    if (log_) {
        log_(line);
    }
}

void PreferenceStore::MoveAside(const std::string& why) {
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    const std::string base = path_ + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    // A coarse clock (a browser's counts milliseconds) can give two moves one stamp; the
    // earlier copy must not be renamed over.
    std::string aside = base;
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    fs::rename(path_, aside, ec);
    Log("preferences: " + path_ + " " + why + "; moved aside to " + aside +
        (ec ? " (move failed: " + ec.message() + ")" : "") + "; starting from first-launch values");
}

void PreferenceStore::Load() {
    values_.clear();
    if (path_.empty()) {
        return;
    }
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        return;
    }
    if (fs::is_directory(path_, ec)) {
        MoveAside("is a directory"); // out of the way, so this session's saves can land
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        Log("preferences: cannot read " + path_ + "; starting from first-launch values");
        return;
    }
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        MoveAside(json.is_discarded() ? "is not valid JSON" : "is not a JSON object");
        return;
    }
    for (const auto& [key, v] : json.items()) {
        if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max()) {
            values_[key] = v.get<int>();
        } else if (v.is_number() &&
                   std::abs(v.get<double>()) <= std::numeric_limits<float>::max()) {
            values_[key] = v.get<float>();
        } else if (v.is_string()) {
            values_[key] = v.get<std::string>();
        } else {
            Log("preferences: ignoring key \"" + key +
                "\" with a value that is not a storable number or string");
        }
    }
}

bool PreferenceStore::Save() {
    ++saves_;
    if (path_.empty()) {
        return true;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : values_) {
        std::visit([&](const auto& x) { json[entry.first] = x; }, entry.second);
    }
    const std::string text = json.dump(2) + "\n";
    const std::string tmp = path_ + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        Log("preferences: cannot write " + tmp + "; the stored values stay as they were");
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() &&
                         std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    std::fclose(f);
    if (!written) {
        std::remove(tmp.c_str());
        Log("preferences: writing " + tmp + " failed; the stored values stay as they were");
        return false;
    }
    if (beforeRenameForTesting) {
        beforeRenameForTesting();
    }
    std::error_code ec;
    fs::rename(tmp, path_, ec);
    if (ec) {
        std::remove(tmp.c_str());
        Log("preferences: cannot replace " + path_ + " (" + ec.message() +
            "); the stored values stay as they were");
        return false;
    }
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
