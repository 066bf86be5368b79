/*
 * Fills the score labels of the round's end and switches the crowns. SetTexts serves the scores
 * and totals, while SetFivesEnd and HideFivesEnd show or hide the four extra labels, which may be
 * null.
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
    // Both comparisons are strict, so a tied round shows no crown.
    opponentCrown->SetActive(playRoundScore < opRoundScore);
    playerCrown->SetActive(opRoundScore < playRoundScore);
}

namespace {

// Switches the label on as well, since HideFivesEnd may have switched it off in an earlier round.
void Show(engine::Label* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
        label->node().SetActive(true);
    }
}

} // namespace

void EndRoundWindow::SetFivesEnd(std::array<int, 2> pips, std::array<int, 2> endPoints) {
    Show(opponentPips, LocalLabelled("pipsLeft", std::to_string(pips[0])));
    Show(playerPips, LocalLabelled("pipsLeft", std::to_string(pips[1])));
    const auto points = [](int n) {
        // Only a gain gets a sign here: 15 becomes "+15" and 0 stays "0".
        return n > 0 ? "+" + std::to_string(n) : std::to_string(n);
    };
    Show(opponentEndPoints, LocalLabelled("endPoints", points(endPoints[0])));
    Show(playerEndPoints, LocalLabelled("endPoints", points(endPoints[1])));
}

void EndRoundWindow::HideFivesEnd() {
    for (engine::Label* label : {opponentPips, playerPips, opponentEndPoints, playerEndPoints}) {
        if (label != nullptr) {
            label->node().SetActive(false);
        }
    }
}
