#include "ui/RateWindow.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"

void RateWindow::PressYesButton() {
    if (AudioManager::Instance != nullptr) {
        AudioManager::Instance->PlayClick(1.0f);
    }
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->PressRate();
    }
    Close();
}

void RateWindow::PressNoButton() {
    if (AudioManager::Instance != nullptr) {
        AudioManager::Instance->PlayClick(1.0f);
    }
    Close();
}

// The routine started here activates the prompt at once; hiding it after that leaves it hidden.
void RateWindow::Close() {
    if (onClose) {
        onClose();
    }
    node().SetActive(false);
    if (onHidden) {
        onHidden();
    }
}
