/*
 * Turns one record's counts into label texts and runs the window that pages through the records,
 * resets them and fades in and out. Opening, paging and a confirmed reset go through Refresh,
 * which reads the chosen record again through the callbacks in `record` and rewrites the labels.
 * The window and its reset question are shown and hidden by the same routine, CR_Fade, which
 * switches the node on before the fade and, when hiding, off after it.
 */
#include "ui/StatisticsWindow.h"
#include "audio/AudioManager.h"
#include "board/LocalText.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "texts/Typography.h"
#include "ui/WindowFade.h"

namespace ui {

namespace {

void Click() {
    PlayButtonClick();
}

std::string TextOf(Texts::LanguageCode language, const std::string& code,
                   const std::string& fallback) {
    return TextIn(language, code, fallback);
}

// A dash, from the text table like every text, so each font carries it.
std::string NoValue(Texts::LanguageCode language) {
    return TextOf(language, "stat_noValue", "-");
}

} // namespace

std::string StatisticsRowText(const StatisticsValues& v, StatisticsRow row,
                              Texts::LanguageCode language) {
    switch (row) {
    case StatisticsRow::MatchesPlayed:
        return std::to_string(v.MatchesPlayed());
    case StatisticsRow::MatchesWon:
        return std::to_string(v.matchesWon);
    case StatisticsRow::MatchesLost:
        return std::to_string(v.matchesLost);
    case StatisticsRow::WinRate:
        // Tested here because WinRatePercent gives 0 both for no match played and for none won;
        // only the first is written as a dash.
        return v.MatchesPlayed() == 0 ? NoValue(language)
                                      : Texts::Percent(language, v.WinRatePercent());
    case StatisticsRow::CurrentStreak:
        return std::to_string(v.currentStreak);
    case StatisticsRow::BestStreak:
        return std::to_string(v.bestStreak);
    case StatisticsRow::RoundsWon:
        return std::to_string(v.roundsWon);
    case StatisticsRow::RoundsLost:
        return std::to_string(v.roundsLost);
    case StatisticsRow::BestRoundScore:
        return std::to_string(v.bestRoundScore);
    case StatisticsRow::DiamondsEarned:
        return "x " + std::to_string(v.diamondsEarned);
    case StatisticsRow::HintsUsed:
        return std::to_string(v.hintsUsed);
    }
    // The switch has no default, so a compiler can warn when a new row is not handled; a value
    // outside the enumeration gives an empty text.
    return {};
}

std::string RecordKindName(RecordKind kind, Texts::LanguageCode language) {
    if (kind == RecordKind::ALL) {
        return TextOf(language, "stat_allGames", "All games");
    }
    struct Game {
        const char* code;
        const char* english;
    };
    const bool block = kind == RecordKind::BLOCK_NORMAL || kind == RecordKind::BLOCK_HARD;
    const bool fives = kind == RecordKind::FIVES_NORMAL || kind == RecordKind::FIVES_HARD;
    const bool hard = kind == RecordKind::CLASSIC_HARD || kind == RecordKind::BLOCK_HARD ||
                      kind == RecordKind::FIVES_HARD;
    // BLOCK_HARD takes "block" here and "levelHard" below; a kind that is neither block nor fives
    // counts as classic.
    const Game game = block   ? Game{"block", "Block"}
                      : fives ? Game{"fives", "All Fives"}
                              : Game{"classic", "Draw"};
    // The dash is the table's own, so every font carries it.
    return TextOf(language, game.code, game.english) + " " + NoValue(language) + " " +
           TextOf(language, hard ? "levelHard" : "levelNormal", hard ? "Hard" : "Normal");
}

void StatisticsWindow::Refresh() {
    // Without a source the labels keep the text they have.
    if (!record.values) {
        return;
    }
    const Texts::LanguageCode language = CurrentLanguage();
    // Held by reference, so the callback must return a record that outlives this call.
    const StatisticsValues& current = record.values(kind_);
    for (auto& [row, label] : values) {
        label->SetText(StatisticsRowText(current, row, language));
    }
    if (kindText != nullptr) {
        kindText->SetText(RecordKindName(kind_, language));
    }
}

void StatisticsWindow::PressNextKind() {
    Click();
    // Wraps from the last kind to the first: FIVES_HARD is 6, and (6 + 1) % 7 is 0, ALL. This
    // needs the enumeration to run from 0 without gaps and kRecordKinds to match its length.
    kind_ = static_cast<RecordKind>((static_cast<int>(kind_) + 1) % kRecordKinds);
    Refresh();
}

void StatisticsWindow::PressPreviousKind() {
    Click();
    // Adding kRecordKinds first keeps the sum from going negative: from ALL, (0 + 7 - 1) % 7 is 6,
    // FIVES_HARD, while -1 % 7 would stay -1.
    kind_ = static_cast<RecordKind>((static_cast<int>(kind_) + kRecordKinds - 1) % kRecordKinds);
    Refresh();
}

void StatisticsWindow::Open() {
    if (record.chosen) {
        // Replaces the page left from the last visit; without this callback that page is kept.
        kind_ = record.chosen();
    }
    Refresh();
    node().SetActive(true); // its routines run only while it is shown
    // The question has a node of its own that closing the window does not switch off, so it could
    // still be active from an earlier visit.
    questionCG->node().SetActive(false);
    StartRoutine(CR_Fade(CG, true));
}

void StatisticsWindow::PressCloseButton() {
    Click();
    StartRoutine(CR_Fade(CG, false));
}

void StatisticsWindow::PressResetButton() {
    Click();
    StartRoutine(CR_Fade(questionCG, true));
}

void StatisticsWindow::PressConfirmReset() {
    Click();
    if (record.reset) {
        record.reset();
    }
    // Read after the reset, so the labels already show the new counts while the question fades
    // away.
    Refresh();
    StartRoutine(CR_Fade(questionCG, false));
}

void StatisticsWindow::PressCancelReset() {
    Click();
    StartRoutine(CR_Fade(questionCG, false));
}

void StatisticsWindow::PressSaveProgress() {
    Click();
    if (record.saveProgress) {
        record.saveProgress();
    }
}

void StatisticsWindow::PressLoadProgress() {
    Click();
    if (record.loadProgress) {
        record.loadProgress();
    }
}

// Inert while it fades, like every window, so a second tap cannot start a second fade.
engine::Routine StatisticsWindow::CR_Fade(engine::FadeGroup* group, bool show) {
    group->node().SetActive(true);
    group->SetLive(false);
    co_await CR_FadeWindow(show, group);
    if (show) {
        group->SetLive(true);
    } else {
        // Left until the fade has ended, since an inactive node would vanish at once.
        group->node().SetActive(false);
    }
}

} // namespace ui
