#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "engine/World.h"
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

void AnimClip::Sample(float t) const {
    for (const Track& track : tracks) {
        Node* n = track.target.get();
        if (!n) {
            continue;
        }
        const float v = track.curve.Evaluate(t);
        RectTransform& r = n->rect();
        switch (track.property) {
        case AnimProperty::GroupAlpha:
            if (auto* g = n->GetComponent<FadeGroup>()) {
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
            if (auto* img = n->GetComponent<Image>()) {
                img->color.a = v;
            }
            break;
        }
    }
}

namespace {
float ClipTime(const AnimClip& clip, double elapsed) {
    if (clip.loop && clip.duration > 0) {
        return static_cast<float>(std::fmod(elapsed, clip.duration));
    }
    return static_cast<float>(elapsed);
}
} // namespace

void Animator::SetTrigger(const std::string& name) {
    history_.push_back(name);
    if (clips.count(name)) {
        playing_ = name;
        start_ = world().time();
        clips[name].Sample(0);
    }
}

void Animator::Update() {
    if (playing_.empty()) {
        return;
    }
    const AnimClip& clip = clips[playing_];
    const double elapsed = world().time() - start_;
    clip.Sample(ClipTime(clip, elapsed));
    if (!clip.loop && elapsed >= clip.duration) {
        playing_.clear();
    }
}

void ClipPlayer::Play() {
    playing_ = true;
    ++plays_;
    start_ = world().time();
    clip.Sample(0);
}

void ClipPlayer::Update() {
    if (!playing_) {
        return;
    }
    const double elapsed = world().time() - start_;
    clip.Sample(ClipTime(clip, elapsed));
    if (!clip.loop && elapsed >= clip.duration) {
        playing_ = false;
    }
}

} // namespace engine
