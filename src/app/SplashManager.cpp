#include "app/SplashManager.h"
#include "app/GameManager.h"
#include "engine/Animation.h"
#include "engine/Platform.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include <memory>

void SplashManager::PlayMusicota() {
    world().Log("AA");
    if (manager != nullptr) {
        manager->PlaySound(sonido);
    }
}

void SplashManager::LoadScene() {
    StartRoutine(LoadSceneAsync(scename));
}

engine::Routine SplashManager::LoadSceneAsync(std::string scene) {
    // A browser's first visit brings the menu's own files while the splash shows; a slow
    // network holds the splash until they are here.
    while (!world().platform().SceneAssetsHere(scene)) {
        co_await engine::NextFrame{};
    }
    const std::shared_ptr<engine::SceneLoad> load = world().scenes().LoadSceneAsync(scene);
    while (load->progress() < 0.9f) {
        co_await engine::NextFrame{};
    }
    // Even a load that is ready at once switches one frame later.
    co_await engine::NextFrame{};
    load->allowSceneActivation = true;
}

void SplashAnimation::Start() {
    StartRoutine(CR_Play());
}

engine::Routine SplashAnimation::CR_Play() {
    const engine::Curve drop = engine::Curve::EaseOut();
    const float restY = logo != nullptr ? logo->anchoredPosition.y : 0;
    const double start = time();
    auto elapsed = [this, start] {
        return static_cast<float>(time() - start);
    };
    // The splash reads its clock as float seconds since it began.
    engine::TweenPace pace = engine::TweenPace().Every(engine::WaitKind::NextFrame);
    pace.FloatClockFrom(start);
    // The logo lands exactly on its place; the rays keep the glow of the step before.
    co_await engine::TweenSteps(
        dropSeconds, drop,
        [this, restY](const engine::TweenStep& s) {
            const bool landed = s.raw >= 1;
            if (logo != nullptr) {
                logo->anchoredPosition.y = landed ? restY : restY + dropHeight * (1 - s.eased);
            }
            if (rays != nullptr && !landed) {
                rays->alpha = s.eased;
            }
        },
        pace);
    if (manager != nullptr) {
        manager->PlayMusicota();
    }
    co_await engine::Tween(
        0.0f, 1.0f, titleSeconds,
        [this](float a) {
            if (title != nullptr) {
                title->alpha = a;
            }
        },
        pace);
    co_await engine::Seconds{loadAtSeconds - elapsed()};
    if (manager != nullptr) {
        manager->LoadScene();
    }
}
