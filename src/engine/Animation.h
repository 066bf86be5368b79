#pragma once
// Easing curves, keyframed clips, animated markers with named triggers and a one-shot clip
// player. Clips are evaluated in the update pass from the game clock.
#include "engine/Component.h"
#include "engine/Handle.h"
#include <map>
#include <string>
#include <vector>

namespace engine {

class Node;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A cubic Hermite curve through keyframes, constant outside the first and last key.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}
    float Evaluate(float t) const;
    static Curve Linear();
    static Curve EaseOut();   // fast start, gentle landing
    static Curve EaseInOut(); // smooth step
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

enum class AnimProperty { GroupAlpha, Scale, AnchoredX, AnchoredY, Rotation, ImageAlpha };

struct Track {
    Handle<Node> target;
    AnimProperty property = AnimProperty::GroupAlpha;
    Curve curve; // key times in seconds from the clip's start
};

struct AnimClip {
    float duration = 0;
    bool loop = false;
    std::vector<Track> tracks;
    void Sample(float t) const;
};

// An animated marker: each named trigger plays its clip from the start. Deactivated, it stops
// and puts every property it animated back to the value the scene gave it, so an object
// activated again starts from its default pose rather than the last one it showed.
class Animator : public Component {
public:
    std::map<std::string, AnimClip> clips;
    void SetTrigger(const std::string& name);
    const std::vector<std::string>& TriggerHistory() const { return history_; }
    const std::string& Playing() const { return playing_; }
    void Update() override;
    void OnDisable() override;

private:
    struct DefaultValue {
        Handle<Node> target;
        AnimProperty property = AnimProperty::GroupAlpha;
        float value = 0;
    };
    void RememberDefaults(const AnimClip& clip);

    std::vector<std::string> history_;
    std::string playing_;
    double start_ = 0;
    std::vector<DefaultValue> defaults_;
};

// Plays its default clip once when asked (a button's shake, say).
class ClipPlayer : public Component {
public:
    AnimClip clip;
    void Play();
    bool IsPlaying() const { return playing_; }
    int PlayCount() const { return plays_; }
    void Update() override;

private:
    bool playing_ = false;
    int plays_ = 0;
    double start_ = 0;
};

} // namespace engine
