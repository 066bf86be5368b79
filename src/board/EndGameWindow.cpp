#include "board/EndGameWindow.h"
#include "board/Question.h"
#include "engine/Node.h"

void EndGameWindow::MarkWin(bool win) {
    youWin->SetActive(win);
    youLose->SetActive(!win);
    animal1->sprite = win ? winAnimal1 : loseAnimal1;
    animal2->sprite = win ? winAnimal2 : loseAnimal2;
}

void EndGameWindow::MarkBlocked(bool blocked) {
    if (blockedTag != nullptr) {
        blockedTag->SetActive(blocked);
    }
}

void EndGameWindow::PressRestartButton() {
    if (restartQuestion == nullptr) {
        if (onRestart) {
            onRestart();
        }
        return;
    }
    restartQuestion->Ask(onRestart);
}

// The window opens afresh each round: no question of an earlier one is left over it.
void EndGameWindow::OnEnable() {
    if (restartQuestion != nullptr) {
        restartQuestion->node().SetActive(false);
    }
}
