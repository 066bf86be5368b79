#pragma once
// The round score panel of the end-of-round window: both round scores, both totals, and a
// crown on the side that scored more this round.
#include "engine/Component.h"
#include "engine/Ui.h"

class Game;

class EndRoundWindow : public engine::Component {
public:
    engine::FadeGroup* CG = nullptr;
    engine::Image* background = nullptr;
    engine::RectTransform* windowRT = nullptr;
    Game* game = nullptr;
    engine::Label* opponentRoundScore = nullptr;
    engine::Label* opponentTotalScore = nullptr;
    engine::Label* playerRoundScore = nullptr;
    engine::Label* playerTotalScore = nullptr;
    engine::Node* opponentCrown = nullptr;
    engine::Node* playerCrown = nullptr;

    void SetTexts(int opRoundScore, int playRoundScore);
    void EnableControls() { CG->SetLive(true); }
    void DisableControls() { CG->SetLive(false); }
};
