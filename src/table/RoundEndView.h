#pragma once
// The round's end as the table shows it: a scored round counted (the record, the diamonds,
// then the match file), the opponent's hand turned face up as the music falls, the end of round
// window or the match's result, the score strip's labels, and the buttons that go on from there.
#include "engine/Routine.h"
#include "round/MatchMoves.h"
#include <array>
#include <cstdint>
#include <string>

class Game;

class RoundEndView {
public:
    explicit RoundEndView(Game& game) : game_(game) {}

    // Scores a position set by hand where it stands (tests, tools).
    void EndRound();
    // A round the match has scored: counted, then shown.
    void SettleRound(const RoundScored& score);
    void PresentRoundEnd(const RoundScored& score);
    engine::Routine CR_EnableEndRoundWindow(RoundScored score);
    engine::Routine CR_EnableEndGameWindow(bool playerWins);

    // The strip's labels, under the match's totals or the ones given (a scored round shown
    // again shows them as they stood before it).
    void SetTexts();
    void SetTexts(const std::array<int32_t, 2>& totals);
    void SetRoundText();
    void SetOpponentScoreText(int32_t total);
    void SetMytScoreText(int32_t total);
    void SetDiamondsText();
    std::string Text(const std::string& code) const;

    void PressContinueWithNextRound();
    void PressRestartButton();
    void PressHomeButton();

private:
    void PlayEndSound(bool playerWins);
    // In All Fives, under each side's scores: the pips its hand still holds and what the
    // round's end gave it; none in the games scored on tiles.
    void ShowFivesEnd(const RoundScored& score) const;
    // The end reveal: the opponent's hand turns face up and the music falls, over `seconds`
    // (it stops where it stands once a new round has begun); RevealStep is one frame of it.
    engine::Routine CR_Reveal(float seconds);
    void RevealStep(float t);

    Game& game_;
    int diamondsEarned_ = 0; // by the match that just ended, for the result panel
};
