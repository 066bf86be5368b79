// Round end: scoring, the match end, the end presentations, the labels and the after-round
// actions.
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/EndGameWindow.h"
#include "board/EndRoundWindow.h"
#include "board/LocalText.h"
#include "board/MatchResultPanel.h"
#include "engine/Node.h"
#include "round/Game.h"
#include <algorithm>

void Game::EndRound() {
    SetLastAction("EndRound()");
    GameManager& gm = *GameManager::Instance;
    const RoundScore score = ScoreRound(state_, rules_.target);
    const int myCount = score.myCount;
    const int oppCount = score.oppCount;
    const bool over = score.matchOver;
    const bool playerWins = score.playerWins;
    // The match file first: a run killed later in this step then counts the round (and its
    // diamonds) at most once, never again when the match is continued.
    if (over) {
        gm.ForgetMatch(); // a match that is over has nothing to continue
    } else {
        gm.SaveMatch(SavedState(state_.turn, true));
    }
    diamondsEarned_ = 0;
    if (over && playerWins) {
        diamondsEarned_ = gm.PrizeFor(rules_.target);
        gm.AddDiamonds(diamondsEarned_);
    }
    gm.statistics().Record({oppCount, oppCount >= myCount, over, over && playerWins,
                            diamondsEarned_, gm.gameMode_, rules_.level});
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
    endRoundWindow->GetComponent<EndGameWindow>()->MarkWin(playerWins);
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

namespace {
constexpr float kRatePromptDelay = 0.8f;
} // namespace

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
        matchResultPanel->Show(playerWins, state_.totals[0], state_.totals[1], diamondsEarned_);
    }
    if (playerWins) {
        // A won match, once its result has been seen, is the moment to ask for a rating; the
        // stored mark keeps it to one showing per installation.
        co_await engine::Seconds{kRatePromptDelay};
        if (!RoundChanged(serial)) {
            EnableRateWindow(true);
        }
    }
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
    StartRound(false);
}

void Game::PressHomeButton() {
    GameManager::Instance->PressHomeButton();
}
