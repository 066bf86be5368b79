// Loads an arbitrary file as the preference store, then saves and loads it again: whatever the
// first load kept must come back unchanged, so a save never loses or alters a value.
#include "engine/Prefs.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <variant>

namespace fs = std::filesystem;

namespace {

void RemoveScratchDir();

// One scratch folder per fuzzing process, emptied before every input and removed at exit. It is
// never destroyed, so the exit handler can still read it.
const fs::path& ScratchDir() {
    static const fs::path& dir = *[] {
        std::string pattern = (fs::temp_directory_path() / "dominoes-prefs-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        return new fs::path(pattern);
    }();
    static const bool cleanup = std::atexit(RemoveScratchDir) == 0;
    (void)cleanup;
    return dir;
}

void RemoveScratchDir() {
    std::error_code ec;
    fs::remove_all(ScratchDir(), ec);
}

void EmptyDir(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        fs::remove_all(entry.path(), ec);
    }
}

// Bitwise for floats, so a NaN that survives counts as kept.
bool SameValue(const engine::PreferenceStore::Value& a, const engine::PreferenceStore::Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

void Report(const std::string& key, const char* what) {
    std::fprintf(stderr, "prefs_fuzz: key \"%s\" %s after save and load\n", key.c_str(), what);
    std::abort();
}

void CheckSameValues(const engine::PreferenceStore& first, const engine::PreferenceStore& second) {
    for (const auto& [key, value] : first.values()) {
        const auto it = second.values().find(key);
        if (it == second.values().end()) {
            Report(key, "was lost");
        }
        if (!SameValue(value, it->second)) {
            Report(key, "changed");
        }
    }
    if (second.values().size() != first.values().size()) {
        Report("", "set gained keys");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = ScratchDir();
    EmptyDir(dir);
    const std::string path = (dir / "prefs.json").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PreferenceStore first(path);
    first.Load();
    if (!first.Save()) {
        std::fprintf(stderr, "prefs_fuzz: saving to %s failed\n", path.c_str());
        std::abort();
    }
    engine::PreferenceStore second(path);
    second.Load();
    CheckSameValues(first, second);
    return 0;
}
