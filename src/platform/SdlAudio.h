#pragma once
// Sound through SDL's core audio and a small mixer of our own: the game plays only its own PCM
// WAV files, so a full mixer library (and the codec libraries it loads at every start) is not
// worth it. Without a sound device it behaves as the headless device does (same state, silent),
// so a machine with no audio still runs the game.
#include "engine/Audio.h"
#include "platform/SdlHandles.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// A sound being mixed: samples already in the device's format (16-bit mono), how far it has
// played and how loud it is.
struct MixVoice {
    int id = 0;
    std::shared_ptr<const std::vector<int16_t>> samples; // shared, so a dropped clip stays safe
    size_t pos = 0;
    float volume = 1; // clamped to 0..1 when mixed
    bool loop = false;
    bool done = false; // fully mixed or stopped; removed later, off the audio thread
};

// Writes the sum of the voices, each scaled by its volume, into `out` clamped to 16 bits, and
// moves them on. A voice that reaches its end without looping is marked done.
void MixVoices(std::span<MixVoice> voices, std::span<int16_t> out);
// Moves the voices on by `samples` without mixing them, as if heard: while nothing can be heard
// the device rests, and sounds still end when they would have.
void SkipVoices(std::span<MixVoice> voices, size_t samples);

class SdlAudio : public engine::AudioDevice {
public:
    // Relative clip paths are read from `assetsDir`.
    SdlAudio(std::string assetsDir, LogFn log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return !silent_; }
    // Whether the device rests: nothing could be heard for a while (the sound switched off, no
    // music, no effect), so it is paused and a browser's audio stops asking for samples.
    bool Resting() const { return resting_; }
    // Whether a sound started, stopped or changed its volume since the last call: a fade is
    // heard, not seen, and the loop must keep its rate while one runs.
    bool TakeChanged() { return std::exchange(changed_, false); }

    engine::ClipRef Load(const std::string& path) override;
    int Play(const engine::AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(double gameTime) override;

private:
    bool OpenDevice();
    static void Fill(void* self, Uint8* stream, int len);
    void AddVoice(MixVoice voice);
    void Rest(bool rest);
    void StartArrived();

    // A sound asked for before the page brought its file (the browser's later download): it
    // counts as playing, and starts from its beginning once the file is here.
    struct Waiting {
        int id = 0;
        std::shared_ptr<void> clip; // the clip's file and decoded samples
        float volume = 1;
        bool loop = false;
    };
    std::vector<Waiting> waiting_;

    std::string assetsDir_;
    LogFn log_;
    std::optional<engine::HeadlessAudio> silent_;
    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec have_{};
    std::vector<MixVoice> voices_; // read by the audio callback: change only under the lock
    int next_ = 1;
    bool changed_ = false;
    bool resting_ = false;
    double lastAdvance_ = -1;    // game time of the last Advance
    double inaudibleSince_ = -1; // game time since which nothing could be heard
    // Short gaps between sounds (the clicks of a few taps) do not pause the device.
    static constexpr double kRestAfterSeconds = 1.0;
};

} // namespace platform
