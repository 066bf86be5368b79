#pragma once
// The player's record, opened from the menu's settings: a row of a label and a value for each
// count, a close button, and "Reset statistics", which asks first. The values are read again
// on every opening and after a reset.
#include "app/Statistics.h"
#include "engine/Component.h"
#include "engine/World.h"
#include "texts/LanguageCode.h"
#include <string>
#include <utility>
#include <vector>

namespace engine {
class FadeGroup;
class Label;
class Node;
} // namespace engine

namespace ui {

enum class StatisticsRow {
    MatchesPlayed,
    MatchesWon,
    MatchesLost,
    WinRate,
    CurrentStreak,
    BestStreak,
    RoundsWon,
    RoundsLost,
    BestRoundScore,
    DiamondsEarned,
};

// A row's value as the window writes it ("57%", "x 12"; a dash for a win rate with no match).
std::string StatisticsRowText(const StatisticsValues& values, StatisticsRow row,
                              Texts::LanguageCode language);

class StatisticsWindow : public engine::Component {
public:
    engine::FadeGroup* CG = nullptr;         // on the window's own node, backdrop included
    engine::FadeGroup* questionCG = nullptr; // "Reset statistics?", over the window
    std::vector<std::pair<StatisticsRow, engine::Label*>> values;

    void Refresh();
    void Open();
    void PressCloseButton();
    void PressResetButton();
    void PressConfirmReset();
    void PressCancelReset();

private:
    engine::Routine CR_Fade(engine::FadeGroup* group, bool show);
};

} // namespace ui
