#include "app/FadeFunctions.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"

void FadeFunctions::PlaySound() {
    if (AudioManager::Instance != nullptr) {
        AudioManager::Instance->PlaySound(transitionMusic, 1.0f, true);
    }
}

void FadeFunctions::ChangeScene() {
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->ChangeSceneFromFade();
    }
}

bool FadeFunctions::NextSceneReady() const {
    return GameManager::Instance == nullptr || GameManager::Instance->NextSceneAssetsHere();
}

void FadeFunctions::Disable() {
    node().SetActive(false);
}
