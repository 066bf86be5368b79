#pragma once
// A sound channel on a node: clip, volume, loop, play, stop and the playing state.
#include "engine/Audio.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    ClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    void OnDestroy() override { Stop(); }
    void Play();
    void Stop();
    bool IsPlaying() const;
    float volume() const { return volume_; }
    void SetVolume(float v);

private:
    float volume_ = 1;
    int voice_ = 0;
};

} // namespace engine
