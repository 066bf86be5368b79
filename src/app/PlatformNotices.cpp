/*
 * Polls once a frame: notices are taken from the platform and shown in turn, then a picked
 * progress file is collected, if one is awaited.
 */
#include "app/PlatformNotices.h"
#include "app/GameManager.h"
#include "app/ProgressNotice.h"
#include "engine/World.h"

void PlatformNotices::Update() {
    for (const engine::Notice& n : world().platform().TakeNotices()) {
        if (notice != nullptr) {
            notice->Show(n);
        }
    }
    if (GameManager::Instance != nullptr &&
        GameManager::Instance->progress().AwaitingPickedFile()) {
        GameManager::Instance->progress().TakePickedProgress();
    }
}
