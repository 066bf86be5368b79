/*
 * Reads clip lengths from WAV headers, stands in for a sound device by keeping voices in a table,
 * and lets an AudioSource control one voice at a time. HeadlessAudio stamps a voice with the time
 * of the last Advance, and a later Advance drops it once its duration has passed. AudioSource
 * holds just the voice id, with 0 meaning none, which works because HeadlessAudio numbers its
 * voices from 1.
 */
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/World.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
uint32_t Le32(const unsigned char* p) {
    // Lowest byte first: 10 B1 02 00 in hex gives 176400. The top byte is cast before shifting
    // because 128 or more shifted by 24 does not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
} // namespace

float WavDurationSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        return 0;
    }
    uint32_t byteRate = 0;
    uint32_t sampleRate = 0;
    uint32_t factSamples = 0; // compressed files give their exact length here
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            in.read(reinterpret_cast<char*>(fmt), 16);
            sampleRate = Le32(fmt + 4);
            byteRate = Le32(fmt + 8);
            (void)Le16(fmt);
            // Skips the rest of the chunk plus the pad byte that follows an odd size; otherwise
            // the next chunk header would be read one byte early.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4) {
            unsigned char fact[4];
            in.read(reinterpret_cast<char*>(fact), 4);
            factSamples = Le32(fact);
            in.seekg(size - 4 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk has to precede the data, or both rates are still 0 and so is the
            // result. Without a sample count, 352800 bytes at 176400 bytes per second give 2 s.
            if (factSamples > 0 && sampleRate > 0) {
                return static_cast<float>(factSamples) / static_cast<float>(sampleRate);
            }
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

ClipRef HeadlessAudio::Load(const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    const bool relative = !path.empty() && path.front() != '/';
    // Only relative paths get the assets folder in front; the clip's name stays the path as passed
    // in.
    const std::string full = assetsDir_.empty() || !relative ? path : assetsDir_ + "/" + path;
    clip->duration = WavDurationSeconds(full);
    return clip;
}

int HeadlessAudio::Play(const AudioClip& clip, float volume, bool loop) {
    const int id = next_++;
    // The duration is copied, so the voice does not depend on the clip staying alive.
    voices_[id] = Voice{now_, clip.duration, volume, loop};
    return id;
}

void HeadlessAudio::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
    }
}

bool HeadlessAudio::IsPlaying(int voice) const {
    return voices_.count(voice) != 0;
}

float HeadlessAudio::VolumeOf(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.volume;
}

void HeadlessAudio::Advance(double gameTime) {
    now_ = gameTime;
    std::erase_if(voices_, [&](const auto& kv) {
        const Voice& v = kv.second;
        // A voice started at 2.0 with duration 0.5 goes at 2.5. Looping voices stay until stopped.
        return !v.loop && now_ - v.start >= v.duration;
    });
}

void AudioSource::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::Play() {
    // Without this, the old voice's id would be overwritten and a looping sound could no longer be
    // stopped. With no clip set, Play only stops.
    Stop();
    if (clip) {
        voice_ = world().audio().Play(*clip, volume_, loop);
    }
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        world().audio().Stop(voice_);
        voice_ = 0;
    }
}

bool AudioSource::IsPlaying() const {
    // The id stays set after a clip runs out, so the device has to be asked.
    return voice_ != 0 && world().audio().IsPlaying(voice_);
}

void AudioSource::SetVolume(float v) {
    // The clamped volume is kept even when silent, and the next Play uses it.
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_ != 0) {
        world().audio().SetVolume(voice_, volume_);
    }
}

} // namespace engine
