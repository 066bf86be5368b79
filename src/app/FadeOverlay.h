#pragma once
// The scene-change overlay's animation. Each time the overlay is activated it covers the
// screen, has the scene changed once it is fully covered, uncovers the new scene and
// deactivates itself. It blocks every touch while it runs. It lives on the manager's
// persistent object, so the animation carries on across the scene change.
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class FadeFunctions;

class FadeOverlay : public engine::Component {
public:
    // Settings.
    engine::FadeGroup* group = nullptr;     // fades the whole overlay
    engine::RectTransform* badge = nullptr; // the small picture in the middle; may be absent
    engine::Node* loading = nullptr;        // the words shown while the next scene's files come
    float fadeSeconds = 0.35f;
    int holdFrames = 2; // frames the cover stays opaque around the change
    engine::Curve curve = engine::Curve::EaseInOut();

    void OnEnable() override;
    void OnDisable() override;

    engine::Routine CR_CoverAndChange();

private:
    // Sets the cover's strength, 0 (clear) to 1 (opaque), and the badge's matching size.
    void Show(float amount);
};
