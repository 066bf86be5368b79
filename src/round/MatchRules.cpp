/*
 * Writes levels and modes as text names, reads such names back, and sizes the prize of a match.
 * Each parser compares against the same function that writes the name, so a renamed value is read
 * under its new name at once.
 */
#include "round/MatchRules.h"
#include <algorithm>

namespace {

template <class E>
std::optional<E> ByName(std::string_view name, std::initializer_list<E> all,
                        std::string_view (*nameOf)(E)) {
    // The match is exact, case included, and a value left out of the caller's list can be written
    // but not read back.
    for (const E e : all) {
        if (name == nameOf(e)) {
            return e;
        }
    }
    return std::nullopt;
}

} // namespace

int MatchPrize(int target, int fullPrize) {
    if (target >= kMatchTargets[0]) {
        return fullPrize;
    }
    // The division rounds down, so 5 gives 2; a full prize of 1 would give 0 and is raised to 1.
    return std::max(1, fullPrize / 2);
}

std::string_view LevelName(OpponentLevel level) {
    return level == OpponentLevel::HARD ? "hard" : "normal";
}

std::optional<OpponentLevel> ParseLevel(std::string_view name) {
    return ByName(name, {OpponentLevel::NORMAL, OpponentLevel::HARD}, LevelName);
}

std::string_view ModeName(GameMode mode) {
    switch (mode) {
    case GameMode::BLOCKED:
        return "block";
    case GameMode::FIVES:
        return "fives";
    case GameMode::CLASSIC:
        break;
    }
    return "classic";
}

std::optional<GameMode> ParseMode(std::string_view name) {
    return ByName(name, {GameMode::CLASSIC, GameMode::BLOCKED, GameMode::FIVES}, ModeName);
}
