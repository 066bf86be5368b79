#include "table/RoundEndView.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/EndGameWindow.h"
#include "board/EndRoundWindow.h"
#include "board/LocalText.h"
#include "board/MatchResultPanel.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/PassBubble.h"
#include "board/Piece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "table/Game.h"
#include "table/ReplayView.h"
#include "texts/GameTextsContainer.h"
#include "ui/OptionsWindow.h"
#include "ui/RateWindow.h"
#include <algorithm>
#include <utility>

namespace {
void SetFittedText(engine::Label& label, const std::string& text) {
    label.fitToText = true;
    label.SetText(text);
    label.FitRectToText();
}
} // namespace

std::string RoundEndView::Text(const std::string& code) const {
    return LocalText(code);
}

void RoundEndView::EndRound() {
    game_.FollowEvents(game_.live().ScoreNow());
}

void RoundEndView::SettleRound(const RoundScored& score) {
    game_.SetLastAction("EndRound()");
    GameManager& gm = *game_.manager;
    // The record and the diamonds first, each once for this round; the match file last. So
    // whatever write fails, or wherever the run is killed, the round is counted once and never
    // played again, and a won match's diamonds are paid once.
    gm.roundCounting.SettleRound(game_.saves().Saved());
    const int target = game_.live().rules().target;
    diamondsEarned_ = score.matchOver && score.playerWins ? gm.roundCounting.PrizeFor(target) : 0;
    // From the first round counted on, the player has progress to lose.
    game_.world().platform().ProtectStorage();
    if (RoundEvents* events = game_.Events()) {
        events->OnRoundEnd({score.myCount, score.oppCount, score.totals[0], score.totals[1],
                            score.playerWins, score.matchOver, gm.diamonds_, score.myPips,
                            score.oppPips, score.myPoints, score.oppPoints});
    }
    PresentRoundEnd(score);
}

void RoundEndView::PresentRoundEnd(const RoundScored& score) {
    game_.hand().SetPiecesStatus(true);
    game_.SetInteractable(false);
    const int target = game_.live().rules().target;
    const auto [mine, theirs] = score.totals;
    if (mine < target && theirs < target) {
        game_.turns().SetTurnMarks(Player::PLAYER, true);
        game_.roundRoutines().Start(game_, CR_EnableEndRoundWindow(score));
    } else if (!score.matchOver) { // equal totals at the target: another round, the marks stay
        game_.roundRoutines().Start(game_, CR_EnableEndRoundWindow(score));
    } else {
        game_.turns().SetTurnMarks(Player::PLAYER, true);
        game_.roundRoutines().Start(game_, CR_EnableEndGameWindow(score.playerWins));
    }
}

void RoundEndView::PlayEndSound(bool playerWins) {
    const GameManager& gm = *game_.manager;
    game_.endgameSound = game_.manager->audio()->PlayManualSound(
        playerWins ? gm.winClip : gm.loseClip, nullptr, 1.0f);
}

void RoundEndView::RevealStep(float t) {
    const float low = game_.backMusicNormalVolume * 0.3f;
    const float diff = game_.backMusicNormalVolume - low;
    // Alphas stay within 0..1 for drawing; the slide is not clamped, so the last frame may
    // end a little below -150.
    game_.opponentsPiecesContainer->GetComponent<engine::FadeGroup>()->alpha =
        engine::Clamp01(1 - t);
    game_.opponentsEndPiecesContainer->GetComponent<engine::FadeGroup>()->alpha =
        engine::Clamp01(t);
    game_.opponentsEndPiecesContainer->rect().anchoredPosition = {0, -150 * t};
    game_.manager->audio()->SetMusicVolume(
        std::clamp(game_.backMusicNormalVolume - t * diff, low, game_.backMusicNormalVolume));
}

engine::Routine RoundEndView::CR_Reveal(float seconds) {
    co_await engine::TweenSteps(seconds, std::nullopt,
                                [this](const engine::TweenStep& s) { RevealStep(s.raw); });
    // The pass after the reveal's last step, as the end goes on in it.
    co_await engine::EndOfFrame{};
}

engine::Routine RoundEndView::CR_EnableEndRoundWindow(RoundScored score) {
    game_.SetInteractable(false);
    game_.endRoundWindow->SetActive(true);
    EndGameWindow& look = *game_.endRoundWindow->GetComponent<EndGameWindow>();
    look.MarkWin(score.playerWins);
    look.MarkBlocked(score.blocked);
    if (game_.endRoundScores) {
        // What the round gave each side: the tiles left in the other's hand, or All Fives' points.
        const std::array<int32_t, 2> points = RoundPoints(game_.live().round());
        game_.endRoundScores->SetTexts(points[1], points[0], score.totals[1], score.totals[0]);
    }
    if (game_.replayView) {
        game_.replayView->Offer(game_.live().record());
    }
    PlayEndSound(score.playerWins);
    ShowFivesEnd(score);
    co_await CR_Reveal(0.3f);
}

void RoundEndView::ShowFivesEnd(const RoundScored& score) const {
    EndRoundWindow* panel = game_.endRoundScores;
    if (panel == nullptr) {
        return;
    }
    if (game_.live().rules().mode == GameMode::FIVES) {
        panel->SetFivesEnd({score.oppPips, score.myPips}, {score.oppPoints, score.myPoints});
    } else {
        panel->HideFivesEnd();
    }
}

engine::Routine RoundEndView::CR_EnableEndGameWindow(bool playerWins) {
    game_.SetInteractable(false);
    PlayEndSound(playerWins);
    co_await CR_Reveal(0.2f);
    if (game_.matchResultPanel) {
        const RoundState& r = game_.live().round();
        game_.matchResultPanel->Show(playerWins, r.totals[0], r.totals[1], diamondsEarned_,
                                     EndedBlocked(r));
    }
    // A won match is the moment to ask for a rating, once its result has had its moment: the
    // prompt waits until the player leaves the result, and the stored mark keeps it to one
    // showing per installation.
    game_.windows().RateAfterResult(playerWins);
}

void RoundEndView::SetTexts() {
    SetTexts(game_.live().round().totals);
}

void RoundEndView::SetTexts(const std::array<int32_t, 2>& totals) {
    SetRoundText();
    SetOpponentScoreText(totals[1]);
    SetMytScoreText(totals[0]);
    SetDiamondsText();
}

void RoundEndView::SetRoundText() {
    game_.roundText->SetText(Text("round") + " " + std::to_string(game_.live().round().round));
}

void RoundEndView::SetOpponentScoreText(int32_t total) {
    SetFittedText(*game_.opponentScoreText, LocalLabelled("rivalScore", std::to_string(total)));
}

void RoundEndView::SetMytScoreText(int32_t total) {
    SetFittedText(*game_.myScoreText, LocalLabelled("myScore", std::to_string(total)));
}

void RoundEndView::SetDiamondsText() {
    game_.diamondsText->SetText("x " + std::to_string(game_.manager->diamonds_));
}

void RoundEndView::PressContinueWithNextRound() {
    game_.SetLastAction("PressContinueWithNextRound()");
    game_.StartRound(true);
}

void RoundEndView::PressRestartButton() {
    const bool rate = game_.windows().TakeRateDue();
    game_.StartRound(false); // the result goes with the round start's first step
    if (rate) {
        game_.windows().OfferRatePrompt(); // over the new match's deal
    }
}

void RoundEndView::PressHomeButton() {
    if (game_.windows().TakeRateDue()) {
        if (game_.matchResultPanel) {
            game_.matchResultPanel->Hide();
        }
        if (game_.windows().OfferRatePrompt()) {
            // Home once the prompt has been answered.
            game_.windows().AfterRate([manager = game_.manager] { manager->PressHomeButton(); });
            return;
        }
    }
    game_.manager->PressHomeButton();
}
