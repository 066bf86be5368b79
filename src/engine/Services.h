#pragma once
// What the platform lends the world: text measuring, the sound device, the platform's facts,
// the random sources and the stores of the data folder. A store the builder leaves out is kept
// in memory, so a test or a tool needs to give only what it looks at.
#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/StoreFile.h"
#include <string_view>

namespace engine {

struct WorldServices {
    TextMeasurer* text = nullptr;
    AudioDevice* audio = nullptr;
    Platform* platform = nullptr;
    PreferenceStore* prefs = nullptr;
    ByteSource* strongRandom = nullptr;
    IntRandom* random = nullptr;
    // A second store beside the preferences, for the player's records (same file rules); none
    // gives a store kept in memory.
    PreferenceStore* records = nullptr;
    // The game in progress, one document beside the preferences under the same file rules;
    // none keeps nothing.
    StoreFile* savedGame = nullptr;
};

class Services {
public:
    explicit Services(WorldServices given) : given_(given) {}

    TextMeasurer& text() const { return *given_.text; }
    AudioDevice& audio() const { return *given_.audio; }
    Platform& platform() const { return *given_.platform; }
    PreferenceStore& prefs() const { return *given_.prefs; }
    PreferenceStore& records() const { return given_.records ? *given_.records : memoryRecords_; }
    StoreFile& savedGame() const { return given_.savedGame ? *given_.savedGame : memorySavedGame_; }
    ByteSource& strongRandom() const { return *given_.strongRandom; }
    IntRandom& random() const { return *given_.random; }
    void Log(std::string_view line) const { given_.platform->Log(line); }

private:
    WorldServices given_;
    mutable PreferenceStore memoryRecords_;
    mutable StoreFile memorySavedGame_{"", "saved game", "", 0};
};

} // namespace engine
