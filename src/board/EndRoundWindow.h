#pragma once
// The round score panel of the end-of-round window: both round scores, both totals, and a
// crown on the side that scored more this round.
#include "engine/Component.h"
#include "engine/Ui.h"
#include <array>

class EndRoundWindow : public engine::Component {
public:
    engine::FadeGroup* CG = nullptr;
    engine::Image* background = nullptr;
    engine::RectTransform* windowRT = nullptr;
    engine::Label* opponentRoundScore = nullptr;
    engine::Label* opponentTotalScore = nullptr;
    engine::Label* playerRoundScore = nullptr;
    engine::Label* playerTotalScore = nullptr;
    engine::Node* opponentCrown = nullptr;
    engine::Node* playerCrown = nullptr;
    // Under the totals, in All Fives only: the pips left in each hand and what the round's end
    // gave each side.
    engine::Label* opponentPips = nullptr;
    engine::Label* playerPips = nullptr;
    engine::Label* opponentEndPoints = nullptr;
    engine::Label* playerEndPoints = nullptr;

    // The round's scores and the match totals after it.
    void SetTexts(int opRoundScore, int playRoundScore, int opTotal, int playTotal);
    // Each side's pips left ("Pips left: 12") and its points for the round's end ("Round's
    // end: +15"), the opponent's first; or neither (the games scored on tiles).
    void SetFivesEnd(std::array<int, 2> pips, std::array<int, 2> endPoints);
    void HideFivesEnd();
    void EnableControls() { CG->SetLive(true); }
    void DisableControls() { CG->SetLive(false); }
};
