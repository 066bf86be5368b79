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
    SetLastAction("EndRound()");
    GameManager& gm = *GameManager::Instance;
    const RoundScore score = ScoreRound(state_, rules_.target);
    const int myCount = score.myCount;
    const int oppCount = score.oppCount;
    const bool over = score.matchOver;
    const bool playerWins = score.playerWins;
    // The record and the diamonds first, each once for this round; the match file last. So
    // whatever write fails, or wherever the run is killed, the round is counted once and never
    // played again, and a won match's diamonds are paid once.
    gm.SettleRound(SavedState(state_.turn, true));
    diamondsEarned_ = over && playerWins ? gm.PrizeFor(rules_.target) : 0;
    // From the first round counted on, the player has progress to lose.
    world().platform().ProtectStorage();
    if (RoundEvents* events = Events()) {
        events->OnRoundEnd({myCount, oppCount, state_.totals[0], state_.totals[1], playerWins, over,
                            gm.diamonds_});
    }
    PresentRoundEnd(myCount, oppCount);
}

void Game::PresentRoundEnd(int myCount, int oppCount) {
    SetPiecesStatus(true);
    SetInteractable(false);
    roundOppCount_ = oppCount;
    roundMyCount_ = myCount;
    const int target = rules_.target;
    const auto [mine, theirs] = state_.totals;
    const bool over = MatchOver(state_.totals, target);
    const bool playerWins = over ? mine > theirs : oppCount >= myCount;
    if (mine < target && theirs < target) {
        SetTurnMarks(Player::PLAYER, true);
        StartRoutine(CR_EnableEndRoundWindow(playerWins));
    } else if (!over) { // equal totals at the target: another round, the marks stay
        StartRoutine(CR_EnableEndRoundWindow(playerWins));
    } else {
        SetTurnMarks(Player::PLAYER, true);
        StartRoutine(CR_EnableEndGameWindow(playerWins));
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

engine::Routine Game::CR_EnableEndRoundWindow(bool playerWins) {
    SetInteractable(false);
    endRoundWindow->SetActive(true);
    EndGameWindow& look = *endRoundWindow->GetComponent<EndGameWindow>();
    look.MarkWin(playerWins);
    look.MarkBlocked(EndedBlocked(state_));
    if (endRoundScores) {
        // The opponent scored the player's remaining tiles, the player the opponent's.
        endRoundScores->SetTexts(roundMyCount_, roundOppCount_, state_.totals[1], state_.totals[0]);
    }
    PlayEndSound(playerWins);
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
        matchResultPanel->Show(playerWins, state_.totals[0], state_.totals[1], diamondsEarned_,
                               EndedBlocked(state_));
    }
    // A won match is the moment to ask for a rating, once its result has had its moment: the
    // prompt waits until the player leaves the result, and the stored mark keeps it to one
    // showing per installation.
    rateDue_ = playerWins;
}

void Game::SetTexts() {
    SetRoundText();
    SetOpponentScoreText();
    SetMytScoreText();
    SetDiamondsText();
}

void Game::SetRoundText() {
    roundText->SetText(Text("round") + " " + std::to_string(state_.round));
}

namespace {
void SetFittedText(engine::Label& label, const std::string& text) {
    label.fitToText = true;
    label.SetText(text);
    label.FitRectToText();
}
} // namespace

void Game::SetOpponentScoreText() {
    SetFittedText(*opponentScoreText,
                  LocalLabelled("rivalScore", std::to_string(state_.totals[1])));
}

void Game::SetMytScoreText() {
    SetFittedText(*myScoreText, LocalLabelled("myScore", std::to_string(state_.totals[0])));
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
