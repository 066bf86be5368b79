#include "board/EndGameWindow.h"
#include "engine/Node.h"
#include "round/Game.h"

void EndGameWindow::MarkWin(bool win) {
    youWin->SetActive(win);
    youLose->SetActive(!win);
    animal1->sprite = win ? game->winAnimal1 : game->loseAnimal1;
    animal2->sprite = win ? game->winAnimal2 : game->loseAnimal2;
}
