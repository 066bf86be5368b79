#pragma once
// Sound as the engine sees it: clips with a duration, and voices a device plays. The
// AudioSource component (a channel on a node) sits on top of this.
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

struct AudioClip {
    std::string name;
    float duration = 0;         // seconds
    std::shared_ptr<void> data; // backend's decoded samples; empty for a silent clip
};
using ClipRef = std::shared_ptr<const AudioClip>;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Never fails: a missing or damaged file gives a silent clip of duration 0 (and a log line).
    virtual ClipRef Load(const std::string& path) = 0;
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0; // returns a voice id
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Called once per frame with the game clock, before components update.
    virtual void Advance(double gameTime) { (void)gameTime; }
};

// Reads a PCM WAV header for the duration; returns 0 when the file is not a WAV it knows.
float WavDurationSeconds(const std::string& path);

// No sound device: keeps the same state and ends a clip after its duration of game clock.
class HeadlessAudio : public AudioDevice {
public:
    explicit HeadlessAudio(std::string assetsDir = {}) : assetsDir_(std::move(assetsDir)) {}
    ClipRef Load(const std::string& path) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override { voices_.erase(voice); }
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(double gameTime) override;
    float VolumeOf(int voice) const;

private:
    struct Voice {
        double start = 0;
        float duration = 0;
        float volume = 0;
        bool loop = false;
    };
    std::string assetsDir_;
    std::unordered_map<int, Voice> voices_;
    double now_ = 0;
    int next_ = 1;
};

} // namespace engine
