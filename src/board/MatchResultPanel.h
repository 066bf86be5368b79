#pragma once
// Shown once a match has ended and the opponent's hand has been revealed: who won, the final
// totals and the diamonds just earned, with Restart and Home.
#include "engine/Component.h"
#include "engine/Ui.h"
#include <string>

class MatchResultPanel : public engine::Component {
public:
    engine::FadeGroup* CG = nullptr;
    engine::Label* titleText = nullptr;
    engine::Label* finalScoreText = nullptr;
    engine::Label* playerTotalText = nullptr;
    engine::Label* opponentTotalText = nullptr;
    engine::Label* diamondsText = nullptr;
    engine::Node* diamondsRow = nullptr; // hidden when nothing was earned
    engine::Node* playerCrown = nullptr; // on the match winner
    engine::Node* opponentCrown = nullptr;
    engine::Node* blockedTag = nullptr; // "Blocked": the last round ended with nobody able to play
    engine::Image* badge = nullptr;     // a trophy for a won match, a rain cloud for a lost one
    std::string winBadge, loseBadge;

    void Awake() override;
    void Show(bool playerWins, int myTotal, int opponentTotal, int diamondsEarned,
              bool blocked = false);
    void Hide();
    bool IsShown() const;

private:
    engine::Routine CR_FadeIn();
};
