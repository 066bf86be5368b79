#pragma once
// The one sound manager: a looping music channel that fades between tracks, short-lived
// effect channels (optionally tied to the scene they started in), manual channels the caller
// keeps, and the sound switch. It lives on the application manager's persistent object.
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include <cstddef>
#include <string>
#include <vector>

class AudioManager : public engine::Component {
public:
    static AudioManager* Instance;

    // The button click, as its owner keeps it (the manager's clip); none plays no clip.
    const engine::ClipRef* clickClip = nullptr;
    // The preference the switch is kept under, as its owner names it; none keeps no switch.
    const char* switchKey = nullptr;

    std::vector<engine::AudioSource*> fxSources_;
    std::vector<bool> fxSources_SceneDependant;
    std::vector<bool> fxSources_BajarVolumen;
    std::vector<engine::AudioSource*> fxSourcesManual_;
    engine::AudioSource* musicSource_ = nullptr;
    engine::ClipRef nextMusicClip_;
    bool changingMusic_ = false;
    float fadeTimeInSeconds_ = 0.3f;
    float startTime_ = 0;
    bool volume_ = true;
    float currentMusicVolume_ = 1.0f;
    float nextMusicVolume_ = 1.0f;
    float cuurentMusicMaxVolume_ = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Music.
    void PlayMusic(engine::ClipRef clip, float playVolume);
    void StopMusic(bool withFade);
    bool IsMusicPlaying() const;
    void SetMusicVolume(float newVolume);
    void ChangeMusicVolume(float volume);
    float GetMusicVolume() const;

    // Effects.
    engine::AudioSource* PlaySound(engine::ClipRef clip, float playVolume, bool sceneDependant);
    engine::AudioSource* PlaySound(engine::ClipRef clip, bool sceneDependant);
    engine::AudioSource* PlayClick(float playVolume);
    bool StopSound(engine::AudioSource* channel);

    // Manual sounds.
    engine::AudioSource* PlayManualSound(engine::ClipRef clip, engine::AudioSource* channel,
                                         float playVolume);
    bool IsManualSoundPlaying(engine::AudioSource* channel) const;
    bool DeleteManualSound(engine::AudioSource* channel);

    // The sound switch.
    bool GetVolume() const { return volume_; }
    void ToggleVolume();
    void SetVolume(bool opt);

    void OnLevelFinishedLoading(const std::string& scene);

private:
    void RemoveEffect(size_t i);
    void UpdateMusicChange();
    void StoreSwitch();

    int sceneListener_ = 0;
};

// A button's click on the one sound manager, when there is one: the press of every button goes
// here, so a component needs no sound service just to click.
void PlayButtonClick();
