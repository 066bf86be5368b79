#include "board/EndRoundWindow.h"
#include "board/LocalText.h"
#include "engine/Node.h"
#include <string>
#include <utility>

void EndRoundWindow::SetTexts(int opRoundScore, int playRoundScore, int opTotal, int playTotal) {
    opponentRoundScore->SetText(std::to_string(opRoundScore));
    playerRoundScore->SetText(std::to_string(playRoundScore));
    opponentTotalScore->SetText(LocalLabelled("total", std::to_string(opTotal)));
    playerTotalScore->SetText(LocalLabelled("total", std::to_string(playTotal)));
    opponentCrown->SetActive(playRoundScore < opRoundScore);
    playerCrown->SetActive(opRoundScore < playRoundScore);
}

void EndRoundWindow::SetPips(int opPips, int playPips) {
    for (auto [label, pips] : {std::pair{opponentPips, opPips}, std::pair{playerPips, playPips}}) {
        if (label != nullptr) {
            label->SetText(LocalLabelled("pipsLeft", std::to_string(pips)));
            label->node().SetActive(true);
        }
    }
}

void EndRoundWindow::HidePips() {
    for (engine::Label* label : {opponentPips, playerPips}) {
        if (label != nullptr) {
            label->node().SetActive(false);
        }
    }
}
