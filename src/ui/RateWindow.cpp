#include "ui/RateWindow.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"

void RateWindow::PressYesButton() {
    PlayButtonClick();
    if (onRate) {
        onRate();
    }
    Close();
}

void RateWindow::PressNoButton() {
    PlayButtonClick();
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
