#include "platform/SdlAudio.h"
#if defined(__EMSCRIPTEN__)
#include "platform/BrowserPage.h"
#endif
#include "engine/Math.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

using Samples = std::shared_ptr<const std::vector<int16_t>>;

// Volume as a 1.15 fixed-point gain, so a full-volume voice passes through unchanged.
constexpr int kGainShift = 15;
int32_t Gain(float volume) {
    return int32_t(std::lround(engine::Clamp01(volume) * float(1 << kGainShift)));
}

// Adds as much of one voice as fits into `acc`, wrapping a looping voice to its start.
void MixOne(MixVoice& v, std::span<int32_t> acc) {
    const std::vector<int16_t>& s = *v.samples;
    const int32_t gain = Gain(v.volume);
    v.done = v.done || s.empty(); // an empty loop would never move on
    for (size_t at = 0; at < acc.size() && !v.done;) {
        const size_t n = std::min(acc.size() - at, s.size() - v.pos);
        for (size_t i = 0; i < n; ++i) {
            acc[at + i] += (int32_t(s[v.pos + i]) * gain) >> kGainShift;
        }
        at += n;
        v.pos += n;
        if (v.pos == s.size()) {
            v.pos = 0;
            v.done = !v.loop; // done as soon as its last sample is mixed
        }
    }
}

// Holds SDL's audio lock, the one the callback runs under.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// The WAV's samples in the device's format; null (with SDL's error set) when it cannot convert.
Samples Convert(const SDL_AudioSpec& from, const Uint8* data, Uint32 len, const SDL_AudioSpec& to) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format, to.channels,
                          to.freq) < 0) {
        return nullptr;
    }
    // Conversion works in place and may need up to len_mult times the room of its input.
    auto out = std::make_shared<std::vector<int16_t>>((size_t(len) * size_t(cvt.len_mult) + 1) / 2);
    std::memcpy(out->data(), data, len);
    cvt.buf = reinterpret_cast<Uint8*>(out->data());
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        return nullptr;
    }
    out->resize((cvt.needed ? size_t(cvt.len_cvt) : size_t(len)) / 2);
    out->shrink_to_fit(); // a long clip should not keep the conversion's spare room
    return out;
}

Samples Decode(const std::string& file, const SDL_AudioSpec& device) {
    SDL_AudioSpec format{}; // the file's rate, sample format and channels
    Uint8* wav = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV(file.c_str(), &format, &wav, &len) == nullptr) {
        return nullptr;
    }
    Samples samples = Convert(format, wav, len, device);
    SDL_FreeWAV(wav);
    return samples;
}

// A clip is decoded the first time it plays: start-up then reads only the headers, and music
// that is never played never takes memory. Music is let go when no voice plays it any more
// (a track takes megabytes, and decoding it again takes a millisecond); effects are kept.
struct LazyClip {
    std::string file;
    bool music = false;
    Samples kept;                                      // effects
    std::weak_ptr<const std::vector<int16_t>> playing; // music, while voices hold it
    bool failed = false;
};

constexpr float kMusicSeconds = 10;

Samples SamplesOf(LazyClip& clip, const SDL_AudioSpec& device, const LogFn& log) {
    Samples samples = clip.music ? clip.playing.lock() : clip.kept;
    if (!samples && !clip.failed) {
        samples = Decode(clip.file, device);
        clip.failed = samples == nullptr;
        if (clip.failed) {
            log("cannot load sound: " + clip.file + ": " + SDL_GetError());
        }
        if (clip.music) {
            clip.playing = samples;
        } else {
            clip.kept = samples;
        }
    }
    return samples;
}

// Whether the asset file is whole: in a browser, the page brings the music after the menu.
bool FileHere(const std::string& file) {
#if defined(__EMSCRIPTEN__)
    return page::FileHere(file);
#else
    (void)file;
    return true;
#endif
}

template <class List> auto FindWaiting(List& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& w) { return w.id == id; });
}

// The voice with this id, or null once it is gone; call with the device locked.
template <class Voices> auto* FindVoice(Voices& voices, int id) {
    const auto it =
        std::find_if(voices.begin(), voices.end(), [id](const MixVoice& v) { return v.id == id; });
    return it == voices.end() ? nullptr : &*it;
}

} // namespace

void MixVoices(std::span<MixVoice> voices, std::span<int16_t> out) {
    // Summed in 32 bits so loud voices together clip at the end instead of wrapping around.
    constexpr size_t kChunk = 256;
    int32_t acc[kChunk];
    for (size_t at = 0; at < out.size(); at += kChunk) {
        const size_t n = std::min(kChunk, out.size() - at);
        std::fill_n(acc, n, 0);
        for (MixVoice& v : voices) {
            MixOne(v, std::span(acc, n));
        }
        for (size_t i = 0; i < n; ++i) {
            out[at + i] = int16_t(std::clamp(acc[i], int32_t(INT16_MIN), int32_t(INT16_MAX)));
        }
    }
}

void SkipVoices(std::span<MixVoice> voices, size_t samples) {
    for (MixVoice& v : voices) {
        const size_t length = v.samples ? v.samples->size() : 0;
        if (v.done || length == 0) {
            v.done = true;
            continue;
        }
        const size_t to = v.pos + samples;
        if (to < length) {
            v.pos = to;
        } else if (v.loop) {
            v.pos = to % length;
        } else {
            v.pos = 0;
            v.done = true;
        }
    }
}

SdlAudio::SdlAudio(std::string assetsDir, LogFn log)
    : assetsDir_(std::move(assetsDir)), log_(std::move(log)) {
    // A compressed track's length is its fact chunk's; its last block is padded, and a loop
    // that played the padding would not be seamless.
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    if (!OpenDevice()) {
        silent_.emplace(); // given resolved paths, so absolute ones work as with a device
    }
}

bool SdlAudio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    audioStarted_ = true;
    // The game's sounds are 22050 Hz mono; opening the device the same way spares converting.
    // Only the rate may differ: SDL keeps the 16-bit mono format the mixer writes.
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // 46 ms a block: a sound starts as soon after its cause as a mixer library's default allows,
    // and the device wakes its thread half as often as with 512 (a thread's wake-up, not the
    // mixing, is what sound costs while the table waits).
    want.samples = 1024;
    want.callback = &SdlAudio::Fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        log_(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // the callback stops before the voices go
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::Fill(void* self, Uint8* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    MixVoices(audio->voices_, std::span(reinterpret_cast<int16_t*>(stream), size_t(len) / 2));
}

engine::ClipRef SdlAudio::Load(const std::string& path) {
    const std::string file =
        path.starts_with('/') || assetsDir_.empty() ? path : assetsDir_ + "/" + path;
    if (silent_) {
        auto clip = std::make_shared<engine::AudioClip>(*silent_->Load(file));
        clip->name = path;
        return clip;
    }
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = path;
    clip->duration = engine::WavDurationSeconds(file);
    if (clip->duration <= 0) {
        log_("cannot load sound: " + file + ": missing, or not a PCM WAV file");
        return clip;
    }
    auto lazy = std::make_shared<LazyClip>();
    lazy->file = file;
    lazy->music = clip->duration >= kMusicSeconds;
    clip->data = std::move(lazy);
    return clip;
}

int SdlAudio::Play(const engine::AudioClip& clip, float volume, bool loop) {
    if (silent_) {
        return silent_->Play(clip, volume, loop);
    }
    const int voice = next_++;
    changed_ = true;
    auto* lazy = static_cast<LazyClip*>(clip.data.get());
    if (lazy != nullptr && !FileHere(lazy->file)) {
        waiting_.push_back(Waiting{voice, clip.data, volume, loop});
        return voice;
    }
    if (Samples samples = lazy ? SamplesOf(*lazy, have_, log_) : nullptr) {
        AddVoice(MixVoice{voice, std::move(samples), 0, volume, loop, false});
        if (volume > 0) {
            Rest(false); // heard from its first sample on
        }
    }
    return voice; // without samples, a silent clip: a voice that is simply not playing
}

void SdlAudio::AddVoice(MixVoice voice) {
    // Only this thread resizes the list, so it is sized and allocated here, outside the lock.
    std::vector<MixVoice> next;
    next.reserve(voices_.size() + 1);
    {
        const DeviceLock lock(device_);
        for (MixVoice& v : voices_) {
            if (!v.done) {
                next.push_back(std::move(v));
            }
        }
        next.push_back(std::move(voice));
        voices_.swap(next);
    }
    // `next` now holds the finished voices: their samples are let go here, off the lock.
}

void SdlAudio::StartArrived() {
    for (size_t i = waiting_.size(); i-- > 0;) {
        auto* lazy = static_cast<LazyClip*>(waiting_[i].clip.get());
        if (!FileHere(lazy->file)) {
            continue;
        }
        const Waiting w = waiting_[i];
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
        if (Samples samples = SamplesOf(*lazy, have_, log_)) {
            changed_ = true;
            AddVoice(MixVoice{w.id, std::move(samples), 0, w.volume, w.loop, false});
        }
    }
}

void SdlAudio::Stop(int voice) {
    if (silent_) {
        silent_->Stop(voice);
        return;
    }
    changed_ = true;
    if (const auto w = FindWaiting(waiting_, voice); w != waiting_.end()) {
        waiting_.erase(w);
        return;
    }
    const DeviceLock lock(device_);
    if (auto* v = FindVoice(voices_, voice)) {
        v->done = true; // removed at the next Play, so no samples are freed under the lock
    }
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (silent_) {
        silent_->SetVolume(voice, volume);
        return;
    }
    if (const auto w = FindWaiting(waiting_, voice); w != waiting_.end()) {
        w->volume = volume;
        return;
    }
    bool heard = false;
    {
        const DeviceLock lock(device_);
        if (auto* v = FindVoice(voices_, voice); v && v->volume != volume) {
            v->volume = volume;
            changed_ = true;
            heard = volume > 0 && !v->done;
        }
    }
    if (heard) {
        Rest(false);
    }
}

void SdlAudio::Rest(bool rest) {
    if (rest == resting_ || device_ == 0) {
        return;
    }
    resting_ = rest;
    SDL_PauseAudioDevice(device_, rest ? 1 : 0);
#if defined(__EMSCRIPTEN__)
    page::SetAudible(!rest); // the page suspends the browser's audio, which SDL's pause leaves on
#endif
}

bool SdlAudio::IsPlaying(int voice) const {
    if (silent_) {
        return silent_->IsPlaying(voice);
    }
    if (FindWaiting(waiting_, voice) != waiting_.end()) {
        return true;
    }
    const DeviceLock lock(device_);
    const auto* v = FindVoice(voices_, voice);
    return v && !v->done;
}

void SdlAudio::Advance(double gameTime) {
    if (silent_) {
        silent_->Advance(gameTime);
        return;
    }
    if (!waiting_.empty()) {
        StartArrived();
    }
    const double elapsed = lastAdvance_ >= 0 ? std::max(0.0, gameTime - lastAdvance_) : 0.0;
    lastAdvance_ = gameTime;
    bool audible = false;
    {
        const DeviceLock lock(device_);
        if (resting_) {
            SkipVoices(voices_, size_t(elapsed * have_.freq));
        }
        audible = std::any_of(voices_.begin(), voices_.end(),
                              [](const MixVoice& v) { return !v.done && v.volume > 0; });
    }
    if (audible) {
        inaudibleSince_ = -1;
        Rest(false);
        return;
    }
    if (inaudibleSince_ < 0) {
        inaudibleSince_ = gameTime;
    }
    if (gameTime - inaudibleSince_ >= kRestAfterSeconds) {
        Rest(true);
    }
}

} // namespace platform
