#include "board/EndRoundWindow.h"
#include "board/LocalText.h"
#include "engine/Node.h"
#include "round/Game.h"
#include <string>

void EndRoundWindow::SetTexts(int opRoundScore, int playRoundScore) {
    opponentRoundScore->SetText(std::to_string(opRoundScore));
    playerRoundScore->SetText(std::to_string(playRoundScore));
    opponentTotalScore->SetText(LocalLabelled("total", std::to_string(game->opponentTotalScore)));
    playerTotalScore->SetText(LocalLabelled("total", std::to_string(game->myTotalScore)));
    opponentCrown->SetActive(playRoundScore < opRoundScore);
    playerCrown->SetActive(opRoundScore < playRoundScore);
}
