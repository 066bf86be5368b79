/*
 * Shows whose turn it is by triggering the two turn marks, and shows or hides the pass bubbles.
 * The marks depend on two values kept on the game, firstTurn and lstPlayerWasAI, which
 * SetTurnMarks reads and then updates for its next call.
 */
#include "table/TurnView.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/MatchResultPanel.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/PassBubble.h"
#include "board/Piece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "table/Game.h"
#include "texts/GameTextsContainer.h"
#include "ui/OptionsWindow.h"
#include "ui/RateWindow.h"
#include <utility>

void TurnView::SetTurnMarks(Player player, bool disable) {
    // Switching the marks off leaves both remembered values as they were.
    if (disable) {
        game_.myTurnMark->node().SetActive(false);
        game_.opponentTurnMark->node().SetActive(false);
        return;
    }
    const bool isIA = player == Player::IA;
    if (game_.firstTurn) {
        // Off and on again, so a mark still lit from the last round (equal totals at the
        // target keep them) starts the round from its unlit pose.
        for (engine::Animator* mark : {game_.myTurnMark, game_.opponentTurnMark}) {
            mark->node().SetActive(false);
            mark->node().SetActive(true);
        }
        game_.lstPlayerWasAI = isIA;
        game_.world().Log("firstTurn");
    }
    // The same side twice in a row triggers nothing, so its mark does not restart. On a first turn
    // the sides already match here, and firstTurn alone lets the mark light.
    if (isIA != game_.lstPlayerWasAI || game_.firstTurn) {
        engine::Animator& mine = isIA ? *game_.opponentTurnMark : *game_.myTurnMark;
        engine::Animator& other = isIA ? *game_.myTurnMark : *game_.opponentTurnMark;
        game_.world().Log(isIA ? "AI Turn" : "Player Turn");
        // On a first turn the other mark was just reset, so it has nothing to leave.
        if (!game_.firstTurn) {
            other.SetTrigger("next");
        }
        mine.SetTrigger("turn");
    }
    game_.firstTurn = false;
    game_.lstPlayerWasAI = isIA;
}

void TurnView::AnnouncePass(Player passer) {
    if (PassBubble* bubble = game_.passBubbles[SideIndex(passer)]) {
        bubble->Show();
    }
}

void TurnView::HideBubbles() {
    for (PassBubble* bubble : game_.passBubbles) {
        if (bubble != nullptr) {
            bubble->Hide();
        }
    }
}
