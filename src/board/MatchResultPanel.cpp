/*
 * Fills the panel from the finished match and fades it in. Show activates the node, sets the texts
 * and marks, then starts CR_FadeIn, which turns input on once the fade is over; Hide just
 * deactivates the node.
 */
#include "board/MatchResultPanel.h"
#include "board/LocalText.h"
#include "engine/Fade.h"
#include "engine/Node.h"
#include "engine/World.h"
#include <string>

void MatchResultPanel::Awake() {
    if (!CG) {
        CG = node().GetComponent<engine::FadeGroup>();
    }
}

// Crowns, diamonds row, tag and badge are set for both outcomes, so a panel shown again keeps
// nothing from the match before.
void MatchResultPanel::Show(bool playerWins, int myTotal, int opponentTotal, int diamondsEarned,
                            bool blocked) {
    node().SetActive(true);
    titleText->SetText(LocalText(playerWins ? "matchWon" : "matchLost"));
    finalScoreText->SetText(LocalText("finalScore"));
    playerTotalText->SetText(LocalLabelled("you", std::to_string(myTotal)));
    opponentTotalText->SetText(LocalLabelled("rival", std::to_string(opponentTotal)));
    diamondsText->SetText(LocalLabelled("diamondsEarned", "x " + std::to_string(diamondsEarned)));
    diamondsRow->SetActive(diamondsEarned > 0);
    playerCrown->SetActive(playerWins);
    opponentCrown->SetActive(!playerWins);
    if (blockedTag) {
        blockedTag->SetActive(blocked);
    }
    if (badge) {
        badge->sprite = playerWins ? winBadge : loseBadge;
    }
    StartRoutine(CR_FadeIn());
}

void MatchResultPanel::Hide() {
    node().SetActive(false);
}

bool MatchResultPanel::IsShown() const {
    // Reads the node's own flag, so the panel counts as shown while it is still fading in.
    return node().activeSelf();
}

// Inert while it fades in, like every window, so a stray tap cannot restart at once.
engine::Routine MatchResultPanel::CR_FadeIn() {
    // Clears whatever opacity an earlier showing left before the fade is awaited.
    CG->alpha = 0;
    CG->SetLive(false);
    co_await engine::CR_Fade({CG, true});
    CG->SetLive(true);
}
