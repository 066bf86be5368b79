#include "platform/SdlAudio.h"
#include "engine/Math.h"
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

int MixVolume(float volume) {
    return int(std::lround(engine::Clamp01(volume) * MIX_MAX_VOLUME));
}

// A clip is decoded the first time it plays: start-up then reads only the headers, and music
// that is never played never takes memory.
struct LazyChunk {
    std::string file;
    Mix_Chunk* chunk = nullptr;
    bool failed = false;
    LazyChunk(const LazyChunk&) = delete;
    LazyChunk& operator=(const LazyChunk&) = delete;
    explicit LazyChunk(std::string f) : file(std::move(f)) {}
    ~LazyChunk() {
        if (chunk) {
            Mix_FreeChunk(chunk); // safe even after the device closed
        }
    }
};

} // namespace

SdlAudio::SdlAudio(std::string assetsDir, LogFn log)
    : assetsDir_(std::move(assetsDir)), log_(std::move(log)) {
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
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512) != 0) {
        log_(std::string("no sound: ") + Mix_GetError());
        return false;
    }
    owner_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0);
    return true;
}

SdlAudio::~SdlAudio() {
    if (!silent_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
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
    clip->data = std::make_shared<LazyChunk>(file);
    return clip;
}

int SdlAudio::FreeChannel() {
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0) {
        // Every channel is busy: grow rather than cut a sound short.
        const int grown = Mix_AllocateChannels(int(owner_.size()) * 2);
        owner_.resize(size_t(grown), 0);
        ch = Mix_GroupAvailable(-1);
    }
    return ch;
}

int SdlAudio::Play(const engine::AudioClip& clip, float volume, bool loop) {
    if (silent_) {
        return silent_->Play(clip, volume, loop);
    }
    const int voice = next_++;
    auto* lazy = static_cast<LazyChunk*>(clip.data.get());
    if (lazy && !lazy->chunk && !lazy->failed) {
        lazy->chunk = Mix_LoadWAV(lazy->file.c_str());
        lazy->failed = lazy->chunk == nullptr;
        if (lazy->failed) {
            log_("cannot load sound: " + lazy->file + ": " + Mix_GetError());
        }
    }
    Mix_Chunk* chunk = lazy ? lazy->chunk : nullptr;
    const int ch = chunk ? FreeChannel() : -1;
    if (ch < 0) {
        return voice; // a silent clip: a voice that is simply not playing
    }
    if (owner_[size_t(ch)] != 0) {
        channel_.erase(owner_[size_t(ch)]);
    }
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        log_("cannot play sound: " + clip.name + ": " + Mix_GetError());
        owner_[size_t(ch)] = 0;
        return voice;
    }
    owner_[size_t(ch)] = voice;
    channel_[voice] = ch;
    return voice;
}

int SdlAudio::ChannelOf(int voice) const {
    const auto it = channel_.find(voice);
    if (it == channel_.end() || owner_[size_t(it->second)] != voice) {
        return -1;
    }
    return it->second;
}

void SdlAudio::Stop(int voice) {
    if (silent_) {
        silent_->Stop(voice);
        return;
    }
    if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        owner_[size_t(ch)] = 0;
    }
    channel_.erase(voice);
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (silent_) {
        silent_->SetVolume(voice, volume);
    } else if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_Volume(ch, MixVolume(volume));
    }
}

bool SdlAudio::IsPlaying(int voice) const {
    if (silent_) {
        return silent_->IsPlaying(voice);
    }
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudio::Advance(double gameTime) {
    if (silent_) {
        silent_->Advance(gameTime);
    }
}

} // namespace platform
