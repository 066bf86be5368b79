/*
 * Turns keyframed curves into property values on nodes, driven by elapsed game time. Animator and
 * ClipPlayer work alike: starting a clip stores the current time and samples it at 0, then each
 * Update samples at the time since then until a non-looping clip reaches its duration. Animator
 * also saves a property's value before first animating it, and writes the saved values back when
 * disabled.
 */
#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine {

float Curve::Evaluate(float t) const {
    if (keys_.empty()) {
        return 0;
    }
    if (t <= keys_.front().time) {
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // The end checks above leave t strictly between the first and last key times, so this search
    // stops inside the list. Keys must be sorted by time. Two keys at one time make a step:
    // exactly there the earlier key's value is returned, just after it the later key's.
    size_t i = 1;
    while (keys_[i].time < t) {
        ++i;
    }
    const Keyframe& k0 = keys_[i - 1];
    const Keyframe& k1 = keys_[i];
    const float dt = k1.time - k0.time;
    if (dt <= 0) {
        return k1.value;
    }
    const float u = (t - k0.time) / dt;
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Tangents are slopes per second, so dt scales them to the 0 to 1 span of u. EaseOut at 0.5
    // gives 0.125 * 2 + 0.5 * 1 = 0.75.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

Curve Curve::Linear() {
    return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}
Curve Curve::EaseOut() {
    return Curve({{0, 0, 2, 2}, {1, 1, 0, 0}});
}
Curve Curve::EaseInOut() {
    return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

namespace {

// The value a property holds on its node right now.
float ReadProperty(const Node& n, AnimProperty property) {
    const RectTransform& r = n.rect();
    switch (property) {
    case AnimProperty::GroupAlpha:
        if (const auto* g = n.GetComponent<FadeGroup>()) {
            return g->alpha;
        }
        return 0;
    case AnimProperty::Scale:
        return r.scale.x;
    case AnimProperty::AnchoredX:
        return r.anchoredPosition.x;
    case AnimProperty::AnchoredY:
        return r.anchoredPosition.y;
    case AnimProperty::Rotation:
        return r.rotation;
    case AnimProperty::ImageAlpha:
        if (const auto* img = n.GetComponent<Image>()) {
            return img->color.a;
        }
        return 0;
    }
    return 0;
}

void WriteProperty(Node& n, AnimProperty property, float v) {
    RectTransform& r = n.rect();
    switch (property) {
    case AnimProperty::GroupAlpha:
        if (auto* g = n.GetComponent<FadeGroup>()) {
            g->alpha = v;
        }
        break;
    case AnimProperty::Scale:
        r.SetUniformScale(v);
        break;
    case AnimProperty::AnchoredX:
        r.anchoredPosition.x = v;
        break;
    case AnimProperty::AnchoredY:
        r.anchoredPosition.y = v;
        break;
    case AnimProperty::Rotation:
        r.rotation = v;
        break;
    case AnimProperty::ImageAlpha:
        if (auto* img = n.GetComponent<Image>()) {
            img->color.a = v;
        }
        break;
    }
}

// Wraps in double before narrowing, so a long-running loop keeps its precision: 5 s into a 2 s
// loop gives 1. A zero duration skips fmod, which would return NaN.
float ClipTime(const AnimClip& clip, double elapsed) {
    if (clip.loop && clip.duration > 0) {
        return static_cast<float>(std::fmod(elapsed, clip.duration));
    }
    return static_cast<float>(elapsed);
}

} // namespace

void AnimClip::Sample(float t) const {
    for (const Track& track : tracks) {
        if (Node* n = track.target.get()) {
            WriteProperty(*n, track.property, track.curve.Evaluate(t));
        }
    }
}

void Animator::SetTrigger(const std::string& name) {
    history_.push_back(name);
    if (auto it = clips.find(name); it != clips.end()) {
        // Must come before Sample(0), which overwrites the values to be saved. An unknown name is
        // still added to the history but leaves the current clip running.
        RememberDefaults(it->second);
        playing_ = name;
        start_ = time();
        it->second.Sample(0);
    }
}

// The first time a property is animated, the value it had is its default.
void Animator::RememberDefaults(const AnimClip& clip) {
    for (const Track& track : clip.tracks) {
        const Node* n = track.target.get();
        const bool known =
            std::any_of(defaults_.begin(), defaults_.end(), [&](const DefaultValue& d) {
                return d.target.get() == n && d.property == track.property;
            });
        // A pair of node and property is saved once, so a trigger fired mid-animation cannot
        // replace the default with a half-animated value.
        if (n != nullptr && !known) {
            defaults_.push_back({track.target, track.property, ReadProperty(*n, track.property)});
        }
    }
}

void Animator::OnDisable() {
    playing_.clear();
    // The list is kept after restoring, so later triggers still count these values as the
    // defaults.
    for (const DefaultValue& d : defaults_) {
        if (Node* n = d.target.get()) {
            WriteProperty(*n, d.property, d.value);
        }
    }
}

void Animator::Update() {
    if (playing_.empty()) {
        return;
    }
    const AnimClip& clip = clips[playing_];
    const double elapsed = time() - start_;
    clip.Sample(ClipTime(clip, elapsed));
    // Tested after sampling, so a frame that overshoots the end still writes the last key's
    // values, and they stay in place.
    if (!clip.loop && elapsed >= clip.duration) {
        playing_.clear();
    }
}

// Calling this during playback restarts the clip and counts as another play.
void ClipPlayer::Play() {
    playing_ = true;
    ++plays_;
    start_ = time();
    clip.Sample(0);
}

void ClipPlayer::Update() {
    if (!playing_) {
        return;
    }
    const double elapsed = time() - start_;
    clip.Sample(ClipTime(clip, elapsed));
    if (!clip.loop && elapsed >= clip.duration) {
        playing_ = false;
    }
}

} // namespace engine
