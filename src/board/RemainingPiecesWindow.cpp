/*
 * Titles the window by whose draw it is and turns its fade group live or not; CG must be set
 * before either control method runs.
 */
#include "board/RemainingPiecesWindow.h"
#include "board/LocalText.h"
#include "engine/Node.h"

void RemainingPiecesWindow::Awake() {
    if (!CG) {
        CG = node().GetComponent<engine::FadeGroup>();
    }
}

void RemainingPiecesWindow::SetTitleText(bool forIA) {
    if (titleText) {
        titleText->SetText(LocalText(forIA ? "IApick" : "pickOne"));
    }
}

void RemainingPiecesWindow::EnableControls() {
    CG->SetLive(true);
}

void RemainingPiecesWindow::DisableControls() {
    CG->SetLive(false);
}
