#pragma once
// The persistent key-value preference store: integers, floats and strings by key, committed
// by Save(). The file is one JSON object (prefs.json in the data folder); Save() writes a
// temporary file, flushes it and renames it over the old one, so a crash never leaves a
// half-written store. An unreadable store is moved aside and the game starts empty.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    using LogFn = std::function<void(const std::string&)>;

    // An empty path keeps the store in memory only (tests).
    explicit PreferenceStore(std::string path = {}, LogFn log = {});

    void Load();
    bool Save();

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value) { values_[key] = value; }
    void SetFloat(const std::string& key, float value) { values_[key] = value; }
    void SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) { values_.erase(key); }
    const std::map<std::string, Value>& values() const { return values_; }
    const std::string& path() const { return path_; }
    int SaveCount() const { return saves_; }

    // Test seam: runs after the temporary file is written and flushed, before the rename.
    std::function<void()> beforeRenameForTesting;

private:
    void MoveAside(const std::string& why);
    void Log(const std::string& line) const;
    std::string path_;
    LogFn log_;
    std::map<std::string, Value> values_;
    int saves_ = 0;
};

} // namespace engine
