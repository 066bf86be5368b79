#pragma once
// Helpers for tests that need the application manager: a scratch folder, clips of a known
// length, a manager woken the way a scene build wakes it, and a run of the game on a folder.
#include "app/GameManager.h"
#include "engine/Prefs.h"
#include "engine/StoreFile.h"
#include "engine/World.h"
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace manager_support {

// A folder of its own for each test, removed at its end.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        path = std::filesystem::temp_directory_path() /
               ("dominoes-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(path / file, std::ios::binary) << text;
    }
};

inline engine::ClipRef Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->duration = seconds;
    return clip;
}

// A manager object with `themeCount` plain themes in the current scene; `settings` runs
// before it wakes, as scene data would.
inline GameManager& WakeManager(engine::World& world, int themeCount,
                                const std::function<void(GameManager&)>& settings = {}) {
    world.lifecycle().BeginBuild();
    engine::Node& object = world.sceneRoot().AddChild("GameManager");
    auto& gm = object.AddComponent<GameManager>();
    gm.themes.resize(static_cast<size_t>(themeCount));
    if (settings) {
        settings(gm);
    }
    world.lifecycle().EndBuild();
    return gm;
}

// One run of the game on a data folder: its three stores there (the record at `recordsAt`),
// each held in memory for `held` if that is given, and in-memory services for the rest. The
// manager wakes when the test says, so it can set the platform up first.
struct FolderRun {
    engine::ApproxTextMeasurer text;
    engine::HeadlessAudio audio;
    engine::RecordingPlatform platform;
    engine::PreferenceStore prefs;
    engine::PreferenceStore records;
    engine::StoreFile match;
    engine::ScriptedByteSource bytes{{0}};
    engine::IntRandom random{1};
    std::unique_ptr<engine::World> world;
    FolderRun(const std::filesystem::path& dir, const std::filesystem::path& recordsAt,
              engine::StoreFile::NotKept held = engine::StoreFile::NotKept::No)
        : prefs((dir / "prefs.json").string()), records(recordsAt.string()),
          match((dir / "match.json").string(), "saved match", "", 1 << 20) {
        for (engine::PreferenceStore* store : {&prefs, &records}) {
            store->KeepInMemory(held);
            store->Load();
        }
        match.KeepInMemory(held);
        world = std::make_unique<engine::World>(engine::WorldServices{&text, &audio, &platform,
                                                                      &prefs, &bytes, &random,
                                                                      &records, &match},
                                                true);
    }
    ~FolderRun() { world.reset(); }
    FolderRun(const FolderRun&) = delete;
    FolderRun& operator=(const FolderRun&) = delete;
    GameManager& Wake() { return WakeManager(*world, 3); }
};

} // namespace manager_support
