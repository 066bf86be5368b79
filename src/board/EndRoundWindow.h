#pragma once
// The round score panel of the end-of-round window: both round scores, both totals, and a
// crown on the side that scored more this round.
#include "engine/Component.h"
#include "engine/Ui.h"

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
    // The pips left in each hand, shown under the totals in All Fives only.
    engine::Label* opponentPips = nullptr;
    engine::Label* playerPips = nullptr;

    // The round's scores and the match totals after it.
    void SetTexts(int opRoundScore, int playRoundScore, int opTotal, int playTotal);
    // The pips left in each hand ("Pips left: 12"), or none (the games scored on tiles).
    void SetPips(int opPips, int playPips);
    void HidePips();
    void EnableControls() { CG->SetLive(true); }
    void DisableControls() { CG->SetLive(false); }
};
