#pragma once
// Where the keys act, on screen: a ring around the focused button or tile that follows it and
// pulses gently. Whoever holds the focus shows it each frame; on a frame nobody does, the ring
// is gone, so it never lingers on a window that closed or a tile that was played.
#include "engine/Component.h"
#include "engine/Handle.h"
#include <string>

namespace engine {
class Image;
class Node;
} // namespace engine

namespace ui {

class FocusRing : public engine::Component {
public:
    engine::Image* image = nullptr;
    // The ring with round ends, for pill and round buttons, and the one with small corners for
    // tiles and cards; targets whose own picture starts with `roundTargetPrefix` get the first.
    std::string roundRing = "svg/focus_ring.svg";
    float roundRingHalf = 68;   // half the round ring's picture, in picture units
    float roundRingBorder = 64; // its corners, which hold the whole curve
    std::string cardRing = "svg/focus_ring_card.svg";
    float cardRingBorder = 24;
    float cardRingScale = 1.6f; // world units per picture unit of its corners
    std::string roundTargetPrefix = "svg/button_";
    float padding = 16; // world units between the target's edge and the ring's middle
    float pulseSeconds = 1.4f;
    float lowAlpha = 0.7f; // the pulse's faintest moment

    void Show(engine::Node& target);
    bool Visible() const; // shown on the last frame drawn
    engine::Node* Target() const { return target_.get(); }
    void Awake() override;
    void Update() override;

private:
    void Follow(engine::Node& target);
    engine::Handle<engine::Node> target_;
    bool shownThisFrame_ = false;
};

} // namespace ui
