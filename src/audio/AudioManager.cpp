/*
 * Plays music on one looping channel and each effect on a channel of its own, which Update removes
 * once it has ended. A change of track or of scene only records what is wanted; Update then
 * carries the fade out frame by frame. The three effect lists run in parallel, entry i of each
 * describing the same channel. While the switch is off, sounds still start, but at volume 0. The
 * music methods do nothing until Awake has made the music channel.
 */
#include "audio/AudioManager.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/World.h"
#include <algorithm>

AudioManager* AudioManager::Instance = nullptr;

namespace {

// Compares addresses without touching the channel, so it can be asked about a pointer whose
// channel has already been removed.
bool Contains(const std::vector<engine::AudioSource*>& list, const engine::AudioSource* channel) {
    return channel != nullptr && std::find(list.begin(), list.end(), channel) != list.end();
}

} // namespace

void AudioManager::Awake() {
    // The first manager to wake keeps the role. A later one leaves here with no music channel and
    // no listener, so its musicSource_ stays null.
    if (Instance != nullptr) {
        return;
    }
    Instance = this;
    musicSource_ = &node().AddComponent<engine::AudioSource>();
    musicSource_->playOnAwake = false;
    musicSource_->loop = true;
    sceneListener_ = world().scenes().AddSceneLoadedListener(
        [this](const std::string& scene) { OnLevelFinishedLoading(scene); });
}

void AudioManager::OnDestroy() {
    // The listener captures this object, so it must go first, or the next scene load would call
    // into a destroyed manager. 0 means none was added.
    if (sceneListener_ != 0) {
        world().scenes().RemoveSceneLoadedListener(sceneListener_);
        sceneListener_ = 0;
    }
    // A second manager that never took the role must not clear the pointer to the first.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Stops the channel, has the world remove it and drops entry i of the three effect lists
// together, so no list keeps a pointer to a channel on its way out.
void AudioManager::RemoveEffect(size_t i) {
    engine::AudioSource* channel = fxSources_[i];
    channel->Stop();
    world().lifecycle().RequestDestroy(*channel);
    fxSources_.erase(fxSources_.begin() + static_cast<std::ptrdiff_t>(i));
    fxSources_SceneDependant.erase(fxSources_SceneDependant.begin() +
                                   static_cast<std::ptrdiff_t>(i));
    fxSources_BajarVolumen.erase(fxSources_BajarVolumen.begin() + static_cast<std::ptrdiff_t>(i));
}

void AudioManager::Update() {
    // Runs from the end because RemoveEffect erases entry i: only entries already visited move
    // down, so none is skipped.
    for (size_t i = fxSources_.size(); i-- > 0;) {
        if (!fxSources_[i]->IsPlaying()) {
            RemoveEffect(i);
        }
    }
    // A full volume of 1 is spread over fadeTimeInSeconds_. At 0.3 s and a frame of 0.03 s the
    // step is 0.1, so an effect at 1 is silent after about ten frames and one at 0.5 after about
    // five.
    const float step = world().deltaTime() / fadeTimeInSeconds_;
    for (size_t i = fxSources_.size(); i-- > 0;) {
        if (!fxSources_BajarVolumen[i]) {
            continue;
        }
        engine::AudioSource* channel = fxSources_[i];
        // Only marked effects get this far, so one that is silent because the switch is off plays
        // on to its end.
        if (channel->volume() <= 0.0f) {
            RemoveEffect(i);
        } else {
            channel->SetVolume(std::max(0.0f, channel->volume() - step));
        }
    }
    if (changingMusic_) {
        UpdateMusicChange();
    }
}

void AudioManager::UpdateMusicChange() {
    // t is 0 at the request and 1 at the end of the fade. A track that stood at 0.8 is at 0.4 when
    // t is 0.5.
    const float t = static_cast<float>(time() - startTime_) / fadeTimeInSeconds_;
    // With the switch off the volume is left alone, but the clock still runs and the change of
    // track completes.
    if (volume_) {
        musicSource_->SetVolume(cuurentMusicMaxVolume_ * (1 - engine::Clamp01(t)));
    }
    if (t < 1) {
        return;
    }
    musicSource_->Stop();
    // Without a next clip this was a fading stop and nothing follows. With one, the new track
    // starts at its own volume straight away; only the old one fades.
    if (nextMusicClip_) {
        currentMusicVolume_ = nextMusicVolume_;
        musicSource_->SetVolume(volume_ ? nextMusicVolume_ : 0.0f);
        musicSource_->clip = nextMusicClip_;
        musicSource_->Play();
    }
    changingMusic_ = false;
}

// ---- music ------------------------------------------------------------------------------

void AudioManager::PlayMusic(engine::ClipRef clip, float playVolume) {
    if (musicSource_ == nullptr) {
        return;
    }
    if (!musicSource_->IsPlaying()) {
        if (volume_) {
            currentMusicVolume_ = playVolume;
        }
        musicSource_->SetVolume(volume_ ? playVolume : 0.0f);
        musicSource_->clip = std::move(clip);
        musicSource_->Play();
        return;
    }
    // Asking for the clip already in the channel changes nothing, not even its volume. A different
    // one asked for during a fade replaces the waiting clip and restarts the fade from the volume
    // reached so far.
    if (clip != musicSource_->clip) {
        changingMusic_ = true;
        nextMusicVolume_ = playVolume;
        cuurentMusicMaxVolume_ = musicSource_->volume();
        nextMusicClip_ = std::move(clip);
        startTime_ = static_cast<float>(time());
    }
}

void AudioManager::StopMusic(bool withFade) {
    if (musicSource_ == nullptr) {
        return;
    }
    if (!withFade) {
        musicSource_->Stop();
        return;
    }
    changingMusic_ = true;
    cuurentMusicMaxVolume_ = musicSource_->volume();
    // The empty clip tells UpdateMusicChange to start nothing once the fade is over.
    nextMusicClip_ = nullptr;
    startTime_ = static_cast<float>(time());
}

bool AudioManager::IsMusicPlaying() const {
    return musicSource_ != nullptr && musicSource_->IsPlaying();
}

void AudioManager::SetMusicVolume(float newVolume) {
    if (volume_ && musicSource_ != nullptr) {
        musicSource_->SetVolume(engine::Clamp01(newVolume));
    }
}

void AudioManager::ChangeMusicVolume(float volume) {
    if (volume_ && IsMusicPlaying()) {
        musicSource_->SetVolume(volume);
    }
}

float AudioManager::GetMusicVolume() const {
    return musicSource_ != nullptr ? musicSource_->volume() : 0.0f;
}

// ---- effects ----------------------------------------------------------------------------

engine::AudioSource* AudioManager::PlaySound(engine::ClipRef clip, float playVolume,
                                             bool sceneDependant) {
    auto& channel = node().AddComponent<engine::AudioSource>();
    channel.clip = std::move(clip);
    channel.SetVolume(volume_ ? playVolume : 0.0f);
    channel.Play();
    // All three lists must grow together to keep their indices matched. The returned pointer is
    // good only until Update removes the ended effect.
    fxSources_.push_back(&channel);
    fxSources_SceneDependant.push_back(sceneDependant);
    fxSources_BajarVolumen.push_back(false);
    return &channel;
}

engine::AudioSource* AudioManager::PlaySound(engine::ClipRef clip, bool sceneDependant) {
    return PlaySound(std::move(clip), 1.0f, sceneDependant);
}

engine::AudioSource* AudioManager::PlayClick(float playVolume) {
    engine::ClipRef click = clickClip != nullptr ? *clickClip : nullptr;
    return PlaySound(std::move(click), playVolume, true);
}

void PlayButtonClick() {
    if (AudioManager* audio = AudioManager::Instance) {
        audio->PlayClick(1.0f);
    }
}

bool AudioManager::StopSound(engine::AudioSource* channel) {
    if (!Contains(fxSources_, channel)) {
        return false;
    }
    channel->Stop(); // the next frame removes it
    return true;
}

// ---- manual sounds ----------------------------------------------------------------------

engine::AudioSource* AudioManager::PlayManualSound(engine::ClipRef clip,
                                                   engine::AudioSource* channel, float playVolume) {
    // Null asks for a new channel, which the caller passes back to replay it. Update never visits
    // manual channels, so one stays after its sound ends until DeleteManualSound.
    if (channel == nullptr) {
        channel = &node().AddComponent<engine::AudioSource>();
        fxSourcesManual_.push_back(channel);
    } else if (!Contains(fxSourcesManual_, channel)) {
        return nullptr;
    }
    channel->clip = std::move(clip);
    channel->SetVolume(volume_ ? playVolume : 0.0f);
    channel->Play(); // from the beginning, also when it was still playing
    return channel;
}

bool AudioManager::IsManualSoundPlaying(engine::AudioSource* channel) const {
    return Contains(fxSourcesManual_, channel) && channel->IsPlaying();
}

bool AudioManager::DeleteManualSound(engine::AudioSource* channel) {
    const auto it = std::find(fxSourcesManual_.begin(), fxSourcesManual_.end(), channel);
    if (channel == nullptr || it == fxSourcesManual_.end()) {
        return false;
    }
    fxSourcesManual_.erase(it);
    channel->Stop();
    world().lifecycle().RequestDestroy(*channel);
    return true;
}

// ---- the sound switch -------------------------------------------------------------------

void AudioManager::StoreSwitch() {
    if (switchKey == nullptr) {
        return;
    }
    world().prefs().SetInt(switchKey, volume_ ? 1 : 0);
    world().prefs().Save();
}

void AudioManager::ToggleVolume() {
    volume_ = !volume_;
    const float level = volume_ ? 1.0f : 0.0f;
    for (engine::AudioSource* channel : fxSources_) {
        channel->SetVolume(level);
    }
    if (musicSource_ != nullptr) {
        musicSource_->SetVolume(level);
    }
    StoreSwitch();
}

void AudioManager::SetVolume(bool opt) {
    volume_ = opt;
    const float level = volume_ ? 1.0f : 0.0f;
    for (engine::AudioSource* channel : fxSources_) {
        channel->SetVolume(level);
    }
    for (engine::AudioSource* channel : fxSourcesManual_) {
        channel->SetVolume(level);
    }
    // currentMusicVolume_ is not touched by switching off, so music started at 0.6 drops to 0 and
    // comes back at 0.6.
    if (musicSource_ != nullptr) {
        musicSource_->SetVolume(volume_ ? currentMusicVolume_ : 0.0f);
    }
    StoreSwitch();
}

void AudioManager::OnLevelFinishedLoading(const std::string& scene) {
    (void)scene; // every scene change fades the effects of the scene left behind
    // Only marks the effects; Update fades and removes them. Effects started after this point stay
    // unmarked until the next scene load.
    for (size_t i = fxSources_.size(); i-- > 0;) {
        if (fxSources_SceneDependant[i]) {
            fxSources_BajarVolumen[i] = true;
        }
    }
}
