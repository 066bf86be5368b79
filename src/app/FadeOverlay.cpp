#include "app/FadeOverlay.h"
#include "app/FadeFunctions.h"
#include "engine/Math.h"
#include "engine/Node.h"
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
    double start = time();
    for (;;) {
        const float t = static_cast<float>(time() - start) / duration;
        Show(curve.Evaluate(engine::Clamp01(t)));
        if (t >= 1) {
            break;
        }
        co_await engine::NextFrame{};
    }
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
    start = time();
    for (;;) {
        const float t = static_cast<float>(time() - start) / duration;
        Show(1 - curve.Evaluate(engine::Clamp01(t)));
        if (t >= 1) {
            break;
        }
        co_await engine::NextFrame{};
    }
    if (hooks != nullptr) {
        hooks->Disable();
    } else {
        node().SetActive(false);
    }
}
