/*
 * Switches the title and both pictures from one flag, so they always agree.
 */
#include "board/EndGameWindow.h"
#include "engine/Node.h"

void EndGameWindow::MarkWin(bool win) {
    youWin->SetActive(win);
    youLose->SetActive(!win);
    animal1->sprite = win ? winAnimal1 : loseAnimal1;
    animal2->sprite = win ? winAnimal2 : loseAnimal2;
}
