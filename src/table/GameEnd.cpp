// Round end: scoring, the match end, the end presentations, the labels and the after-round
// actions.
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/EndGameWindow.h"
#include "board/EndRoundWindow.h"
#include "board/LocalText.h"
#include "board/MatchResultPanel.h"
#include "engine/Node.h"
#include "table/Game.h"
#include <algorithm>
#include <utility>

void Game::EndRound() {
    FollowEvents(match_.ScoreNow());
}

void Game::SettleRound(const RoundScored& score) {
    SetLastAction("EndRound()");
    GameManager& gm = *GameManager::Instance;
    // The record and the diamonds first, each once for this round; the match file last. So
    // whatever write fails, or wherever the run is killed, the round is counted once and never
    // played again, and a won match's diamonds are paid once.
    gm.SettleRound(Saved());
    const int target = match_.rules().target;
    diamondsEarned_ = score.matchOver && score.playerWins ? gm.PrizeFor(target) : 0;
    // From the first round counted on, the player has progress to lose.
    world().platform().ProtectStorage();
    if (RoundEvents* events = Events()) {
        events->OnRoundEnd({score.myCount, score.oppCount, score.totals[0], score.totals[1],
                            score.playerWins, score.matchOver, gm.diamonds_});
    }
    PresentRoundEnd(score);
}

void Game::PresentRoundEnd(const RoundScored& score) {
    SetPiecesStatus(true);
    SetInteractable(false);
    const int target = match_.rules().target;
    const auto [mine, theirs] = score.totals;
    if (mine < target && theirs < target) {
        SetTurnMarks(Player::PLAYER, true);
        StartRoutine(CR_EnableEndRoundWindow(score));
    } else if (!score.matchOver) { // equal totals at the target: another round, the marks stay
        StartRoutine(CR_EnableEndRoundWindow(score));
    } else {
        SetTurnMarks(Player::PLAYER, true);
        StartRoutine(CR_EnableEndGameWindow(score.playerWins));
    }
}

void Game::PlayEndSound(bool playerWins) {
    const GameManager& gm = *GameManager::Instance;
    endgameSound = AudioManager::Instance->PlayManualSound(playerWins ? gm.winClip : gm.loseClip,
                                                           nullptr, 1.0f);
}

float Game::RevealStep(double start, float duration) {
    const float t = static_cast<float>((time() - start) / duration);
    const float low = backMusicNormalVolume * 0.3f;
    const float diff = backMusicNormalVolume - low;
    // Alphas stay within 0..1 for drawing; the slide is not clamped, so the last frame may
    // end a little below -150.
    opponentsPiecesContainer->GetComponent<engine::FadeGroup>()->alpha = engine::Clamp01(1 - t);
    opponentsEndPiecesContainer->GetComponent<engine::FadeGroup>()->alpha = engine::Clamp01(t);
    opponentsEndPiecesContainer->rect().anchoredPosition = {0, -150 * t};
    AudioManager::Instance->SetMusicVolume(
        std::clamp(backMusicNormalVolume - t * diff, low, backMusicNormalVolume));
    return t;
}

engine::Routine Game::CR_EnableEndRoundWindow(RoundScored score) {
    SetInteractable(false);
    endRoundWindow->SetActive(true);
    EndGameWindow& look = *endRoundWindow->GetComponent<EndGameWindow>();
    look.MarkWin(score.playerWins);
    look.MarkBlocked(score.blocked);
    if (endRoundScores) {
        // The opponent scored the player's remaining tiles, the player the opponent's.
        endRoundScores->SetTexts(score.myCount, score.oppCount, score.totals[1], score.totals[0]);
    }
    PlayEndSound(score.playerWins);
    const int serial = roundSerial_;
    const double start = time();
    while (true) {
        const float t = RevealStep(start, 0.3f);
        co_await engine::EndOfFrame{};
        if (RoundChanged(serial) || t >= 1) {
            co_return;
        }
    }
}

engine::Routine Game::CR_EnableEndGameWindow(bool playerWins) {
    SetInteractable(false);
    PlayEndSound(playerWins);
    const int serial = roundSerial_;
    const double start = time();
    while (true) {
        const float t = RevealStep(start, 0.2f);
        co_await engine::EndOfFrame{};
        if (RoundChanged(serial)) {
            co_return;
        }
        if (t >= 1) {
            break;
        }
    }
    if (matchResultPanel) {
        const RoundState& r = match_.round();
        matchResultPanel->Show(playerWins, r.totals[0], r.totals[1], diamondsEarned_,
                               EndedBlocked(r));
    }
    // A won match is the moment to ask for a rating, once its result has had its moment: the
    // prompt waits until the player leaves the result, and the stored mark keeps it to one
    // showing per installation.
    rateDue_ = playerWins;
}

void Game::SetTexts() {
    SetTexts(match_.round().totals);
}

void Game::SetTexts(const std::array<int32_t, 2>& totals) {
    SetRoundText();
    SetOpponentScoreText(totals[1]);
    SetMytScoreText(totals[0]);
    SetDiamondsText();
}

void Game::SetRoundText() {
    roundText->SetText(Text("round") + " " + std::to_string(match_.round().round));
}

namespace {
void SetFittedText(engine::Label& label, const std::string& text) {
    label.fitToText = true;
    label.SetText(text);
    label.FitRectToText();
}
} // namespace

void Game::SetOpponentScoreText(int32_t total) {
    SetFittedText(*opponentScoreText, LocalLabelled("rivalScore", std::to_string(total)));
}

void Game::SetMytScoreText(int32_t total) {
    SetFittedText(*myScoreText, LocalLabelled("myScore", std::to_string(total)));
}

void Game::SetDiamondsText() {
    diamondsText->SetText("x " + std::to_string(GameManager::Instance->diamonds_));
}

void Game::PressContinueWithNextRound() {
    SetLastAction("PressContinueWithNextRound()");
    StartRound(true);
}

void Game::PressRestartButton() {
    const bool rate = std::exchange(rateDue_, false);
    StartRound(false); // the result goes with the round start's first step
    if (rate) {
        OfferRatePrompt(); // over the new match's deal
    }
}

void Game::PressHomeButton() {
    if (std::exchange(rateDue_, false)) {
        if (matchResultPanel) {
            matchResultPanel->Hide();
        }
        if (OfferRatePrompt()) {
            // Home once the prompt has been answered.
            afterRate_ = [] {
                GameManager::Instance->PressHomeButton();
            };
            return;
        }
    }
    GameManager::Instance->PressHomeButton();
}
