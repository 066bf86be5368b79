/*
 * Hands a fade's sound and scene change to the manager, doing nothing when it is null.
 */
#include "app/FadeFunctions.h"
#include "app/GameManager.h"
#include "engine/Node.h"

void FadeFunctions::PlaySound() {
    if (manager != nullptr) {
        manager->PlaySound(transitionMusic);
    }
}

void FadeFunctions::ChangeScene() {
    if (manager != nullptr) {
        manager->ChangeSceneFromFade();
    }
}

bool FadeFunctions::NextSceneReady() const {
    // A null manager counts as ready, since there are no assets to ask about.
    return manager == nullptr || manager->NextSceneAssetsHere();
}

void FadeFunctions::Disable() {
    node().SetActive(false);
}
