#include "app/SplashManager.h"
#include "app/GameManager.h"
#include "engine/Animation.h"
#include "engine/RectTransform.h"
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
    const std::shared_ptr<engine::SceneLoad> load = world().LoadSceneAsync(scene);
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
    while (elapsed() < dropSeconds) {
        const float k = drop.Evaluate(elapsed() / dropSeconds);
        if (logo != nullptr) {
            logo->anchoredPosition.y = restY + dropHeight * (1 - k);
        }
        if (rays != nullptr) {
            rays->alpha = k;
        }
        co_await engine::NextFrame{};
    }
    if (logo != nullptr) {
        logo->anchoredPosition.y = restY;
    }
    if (manager != nullptr) {
        manager->PlayMusicota();
    }
    const float landed = elapsed();
    while (elapsed() - landed < titleSeconds) {
        if (title != nullptr) {
            title->alpha = engine::Clamp01((elapsed() - landed) / titleSeconds);
        }
        co_await engine::NextFrame{};
    }
    if (title != nullptr) {
        title->alpha = 1;
    }
    co_await engine::Seconds{loadAtSeconds - elapsed()};
    if (manager != nullptr) {
        manager->LoadScene();
    }
}
