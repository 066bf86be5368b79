#pragma once
// The player's record, opened from the menu's settings: a row of a label and a value for each
// count, a close button, and "Reset statistics", which asks first. Where the platform hands files
// over (a browser), "Save progress to a file" and "Load progress from a file" sit above it. Two
// arrows page through the records kept (all games, then each rule set and level); it opens on the
// one the settings have chosen. The values are read again on every opening, page and reset.
#include "engine/Component.h"
#include "engine/World.h"
#include "texts/LanguageCode.h"
#include "ui/StatisticsValues.h"
#include <functional>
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
    HintsUsed,
};

// A row's value as the window writes it ("57%", "x 12"; a dash for a win rate with no match).
std::string StatisticsRowText(const StatisticsValues& values, StatisticsRow row,
                              Texts::LanguageCode language);
// A record's name as the window heads it: "All games", or the rule set and the level.
std::string RecordKindName(RecordKind kind, Texts::LanguageCode language);

// Where the window reads and resets the record: the application's statistics, and the record
// its settings have chosen, which the window opens on. Without it the window shows no value.
struct RecordSource {
    std::function<const StatisticsValues&(RecordKind)> values;
    std::function<void()> reset;
    std::function<RecordKind()> chosen;
    // The whole progress to a file and back, where the platform hands files over.
    std::function<void()> saveProgress;
    std::function<void()> loadProgress; // what is picked comes in a later frame
};

class StatisticsWindow : public engine::Component {
public:
    RecordSource record;
    engine::FadeGroup* CG = nullptr;         // on the window's own node, backdrop included
    engine::FadeGroup* questionCG = nullptr; // "Reset statistics?", over the window
    std::vector<std::pair<StatisticsRow, engine::Label*>> values;
    engine::Label* kindText = nullptr; // names the record shown
    RecordKind kind_ = RecordKind::ALL;

    void Refresh();
    void Open();
    void PressNextKind();
    void PressPreviousKind();
    void PressCloseButton();
    void PressResetButton();
    void PressConfirmReset();
    void PressCancelReset();
    void PressSaveProgress();
    void PressLoadProgress();

private:
    engine::Routine CR_Fade(engine::FadeGroup* group, bool show);
};

} // namespace ui
