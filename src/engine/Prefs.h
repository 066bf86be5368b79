#pragma once
// The persistent key-value preference store: integers, floats and strings by key, committed
// by Save(). The file is one JSON object (prefs.json in the data folder), kept by the rules of
// every saved file (StoreFile): a crash never leaves a half-written store, a damaged store is
// moved aside and the game starts empty, and a store that is there but cannot be read is never
// replaced: the run then keeps its values in memory only. A save never writes more than a load
// reads: keys the owner does not use go first, and a store still too large is not written.
#include "engine/StoreFile.h"
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    using LogFn = StoreFile::LogFn;
    using NotKept = StoreFile::NotKept;

    // Far beyond any real store; a larger file is treated as damaged.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // An empty path keeps the store in memory only (tests).
    explicit PreferenceStore(std::string path = {}, LogFn log = {});

    void Load();
    // False when the values could not be written; values the file already holds are not
    // written again.
    bool Save();
    // The file becomes `text` (one JSON object, as a store writes it: a store of another folder
    // brought in whole), written as Save writes; the values are read from it. False when it could
    // not be written, and then nothing changes.
    bool SaveText(const std::string& text);
    // The file's text for the values, as Save writes it.
    std::string Text() const;

    // The keys the owner writes. When a save would pass the size cap, every other key (a later
    // version's, or planted) is dropped, with one log line; without it, no key is the owner's
    // to keep over another and such a save is refused.
    void SetOwnedKeys(std::function<bool(const std::string&)> owned) { owned_ = std::move(owned); }
    // Told of every save that reached the disk (StoreFile::SetSaveListener).
    void SetSaveListener(StoreFile::SaveListener listener) {
        file_.SetSaveListener(std::move(listener));
    }
    const StoreFile::SaveListener& saveListener() const { return file_.saveListener(); }

    // From now on the file is left alone: Load still reads it but moves nothing aside, and
    // Save writes nothing.
    void KeepInMemory(NotKept why) { file_.KeepInMemory(why); }
    NotKept notKept() const { return file_.notKept(); }
    bool movedAside() const { return file_.movedAside(); }
    int lastError() const { return file_.lastError(); }

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value) { values_[key] = value; }
    void SetFloat(const std::string& key, float value) { values_[key] = value; }
    void SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) { values_.erase(key); }
    const std::map<std::string, Value>& values() const { return values_; }
    const std::string& path() const { return file_.path(); }
    int SaveCount() const { return saves_; }

    // Test seam: runs after the temporary file is written and synced, before the rename.
    std::function<void()> beforeRenameForTesting;

private:
    void Parse(const std::string& text);
    bool WriteFile(const std::string& text);
    // The values' text once the keys the owner does not use are gone, when they would make it
    // larger than the file may be.
    std::string TextUnderCap();
    void Log(const std::string& line) const;
    LogFn log_;
    StoreFile file_;
    std::map<std::string, Value> values_;
    std::function<bool(const std::string&)> owned_;
    std::string onFile_; // the text last read or written, when it is the values' own text
    int saves_ = 0;
};

} // namespace engine
