/*
 * Writes both sides' scores and crowns the higher round score, whatever the totals say. Both
 * comparisons are strict, so a 20 to 20 round shows no crown.
 */
#include "board/EndRoundWindow.h"
#include "board/LocalText.h"
#include "engine/Node.h"
#include <string>

void EndRoundWindow::SetTexts(int opRoundScore, int playRoundScore, int opTotal, int playTotal) {
    opponentRoundScore->SetText(std::to_string(opRoundScore));
    playerRoundScore->SetText(std::to_string(playRoundScore));
    opponentTotalScore->SetText(LocalLabelled("total", std::to_string(opTotal)));
    playerTotalScore->SetText(LocalLabelled("total", std::to_string(playTotal)));
    opponentCrown->SetActive(playRoundScore < opRoundScore);
    playerCrown->SetActive(opRoundScore < playRoundScore);
}
