#pragma once
// The whole game in one process on the fixed clock: every real scene, starting from the
// splash, with in-memory services and a log that keeps only its latest lines (a soak of
// hundreds of matches would otherwise grow the log without end).
#include "engine/World.h"
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class Game;

namespace reliability {

class QuietPlatform : public engine::RecordingPlatform {
public:
    void Log(std::string_view line) override;
    std::deque<std::string> recent; // the latest lines, for failure messages
    long lines = 0;
};

struct SceneWorld {
    engine::ApproxTextMeasurer text;
    engine::HeadlessAudio audio;
    QuietPlatform platform;
    engine::PreferenceStore prefs;
    engine::SeededByteSource bytes;
    engine::IntRandom random;
    std::unique_ptr<engine::World> world;

    explicit SceneWorld(uint64_t seed);
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    engine::World& w() const { return *world; }
    std::string RecentLog() const;
};

// The round controller of the scene on screen, or null outside the game scene.
Game* GameOnScreen(engine::World& world);

} // namespace reliability
