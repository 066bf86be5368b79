#include "app/FadeOverlay.h"
#include "app/FadeFunctions.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"

void FadeOverlay::OnEnable() {
    if (group != nullptr) {
        group->blocksRaycasts = true; // nothing under the overlay may take a touch
        group->interactable = true;
    }
    Show(0);
    StartRoutine(CR_CoverAndChange());
}

void FadeOverlay::OnDisable() {
    Show(0);
}

void FadeOverlay::Show(float amount) {
    const float a = engine::Clamp01(amount);
    if (group != nullptr) {
        group->alpha = a;
    }
    if (badge != nullptr) {
        badge->SetUniformScale(engine::Lerp(0.7f, 1.0f, a)); // the badge settles as it appears
    }
}

engine::Routine FadeOverlay::CR_CoverAndChange() {
    FadeFunctions* hooks = node().GetComponent<FadeFunctions>();
    if (hooks != nullptr) {
        hooks->PlaySound();
    }
    const float duration = fadeSeconds > 0 ? fadeSeconds : 0.0001f;
    // Each fade reads the clock as float seconds since it began, as the cover always has, and
    // shows the curve itself up to its last step (whatever value the curve ends on).
    engine::TweenPace cover = engine::TweenPace().Every(engine::WaitKind::NextFrame);
    cover.FloatClockFrom(time());
    co_await engine::TweenSteps(
        duration, curve, [this](const engine::TweenStep& s) { Show(s.eased); }, std::move(cover));
    if (hooks != nullptr && !hooks->NextSceneReady()) {
        if (loading != nullptr) {
            loading->SetActive(true);
        }
        while (!hooks->NextSceneReady()) {
            co_await engine::NextFrame{};
        }
        if (loading != nullptr) {
            loading->SetActive(false);
        }
    }
    if (hooks != nullptr) {
        hooks->ChangeScene();
    }
    for (int i = 0; i < holdFrames; ++i) {
        co_await engine::NextFrame{};
    }
    engine::TweenPace uncover = engine::TweenPace().Every(engine::WaitKind::NextFrame);
    uncover.FloatClockFrom(time());
    co_await engine::TweenSteps(
        duration, curve, [this](const engine::TweenStep& s) { Show(1 - s.eased); },
        std::move(uncover));
    if (hooks != nullptr) {
        hooks->Disable();
    } else {
        node().SetActive(false);
    }
}
