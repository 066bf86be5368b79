#include "board/RemainingPiecesWindow.h"
#include "app/GameManager.h"
#include "engine/Node.h"
#include "texts/GameTextsContainer.h"

void RemainingPiecesWindow::Awake() {
    if (!CG) {
        CG = node().GetComponent<engine::FadeGroup>();
    }
}

void RemainingPiecesWindow::SetTitleText(bool forIA) {
    if (titleText) {
        titleText->SetText(GameTextsContainer::Instance->texts_.GetText(
            GameManager::Instance->language_, forIA ? "IApick" : "pickOne"));
    }
}

void RemainingPiecesWindow::EnableControls() {
    CG->SetLive(true);
}

void RemainingPiecesWindow::DisableControls() {
    CG->SetLive(false);
}
