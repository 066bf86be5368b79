/*
 * Places a ring image around a target node and hides it when nobody asks for it. Show raises a
 * flag and Update lowers it, so the ring lasts only while Show is called again before each Update.
 * The target is held by handle, and the ring also goes when that handle gives null.
 */
#include "ui/FocusRing.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include <cmath>
#include <numbers>

namespace ui {

void FocusRing::Awake() {
    node().SetActive(false);
}

void FocusRing::Show(engine::Node& target) {
    if (target_.get() != &target) {
        target_ = target.handle();
    }
    shownThisFrame_ = true;
    if (!node().activeSelf()) {
        node().SetActive(true);
        Follow(target); // this frame already, not one late
    }
}

bool FocusRing::Visible() const {
    return node().activeSelf();
}

// Runs after everything that moves its target (the ring is the scene's last node).
void FocusRing::Update() {
    engine::Node* target = target_.get();
    if (!shownThisFrame_ || target == nullptr) {
        node().SetActive(false);
        return;
    }
    shownThisFrame_ = false;
    Follow(*target);
}

void FocusRing::Follow(engine::Node& target) {
    engine::Vec2 c[4]; // bottom-left, top-left, top-right, bottom-right
    target.rect().WorldCorners(c);
    // Edge lengths rather than coordinate differences, so a turned target keeps its true size;
    // with the default padding a 200 by 70 target gives 232 by 102.
    const float width = Length(c[3] - c[0]) + 2 * padding;
    const float height = Length(c[1] - c[0]) + 2 * padding;
    engine::RectTransform& r = rect();
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.pivot = {0.5f, 0.5f};
    const engine::Vec2 centre = (c[0] + c[2]) * 0.5f;
    r.SetWorldPosition({centre.x, centre.y, 0});
    r.SetWorldRotation(target.rect().WorldRotation());
    const engine::Vec2 parentScale = r.parent() ? r.parent()->LossyScale() : engine::Vec2{1, 1};
    // With both anchors on one point, sizeDelta is the whole size. Dividing by the parent's scale
    // keeps it in world units: 232 under a scale of 0.5 becomes 464.
    r.sizeDelta = {width / parentScale.x, height / parentScale.y};
    if (image == nullptr) {
        return;
    }
    const auto* picture = target.GetComponent<engine::Image>();
    const bool round = picture != nullptr && picture->sprite.starts_with(roundTargetPrefix);
    image->sprite = round ? roundRing : cardRing;
    const float border = round ? roundRingBorder : cardRingBorder;
    image->slice = {border, border, border, border};
    // Round ends: the corners take half the shorter side.
    image->sliceScale = round ? std::min(width, height) * 0.5f / roundRingHalf : cardRingScale;
    const double phase = world().time() / pulseSeconds * 2 * std::numbers::pi;
    // Starts at 1 and falls to lowAlpha half a pulse later: with the defaults, 0.7 after 0.7
    // seconds.
    image->color.a = lowAlpha + (1 - lowAlpha) * static_cast<float>(0.5 + 0.5 * std::cos(phase));
}

} // namespace ui
