#pragma once
// Sound through SDL2_mixer. Without a sound device it behaves as the headless device does
// (same state, silent), so a machine with no audio still runs the game.
#include "engine/Audio.h"
#include "platform/SdlHandles.h"
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

class SdlAudio : public engine::AudioDevice {
public:
    // Relative clip paths are read from `assetsDir`.
    SdlAudio(std::string assetsDir, LogFn log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return !silent_; }

    engine::ClipRef Load(const std::string& path) override;
    int Play(const engine::AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(double gameTime) override;

private:
    bool OpenDevice();
    int FreeChannel();
    int ChannelOf(int voice) const; // -1 when the voice no longer owns a channel

    static constexpr int kInitialChannels = 64;
    std::string assetsDir_;
    LogFn log_;
    std::optional<engine::HeadlessAudio> silent_;
    bool audioStarted_ = false;
    std::vector<int> owner_;               // voice id playing on each channel (0 = none)
    std::unordered_map<int, int> channel_; // voice id -> channel
    int next_ = 1;
};

} // namespace platform
