#include "round/MatchRules.h"
#include <algorithm>

int MatchPrize(int target, int fullPrize) {
    if (target >= kMatchTargets[0]) {
        return fullPrize;
    }
    return std::max(1, fullPrize / 2);
}

std::string_view LevelName(OpponentLevel level) {
    return level == OpponentLevel::HARD ? "hard" : "normal";
}

std::optional<OpponentLevel> ParseLevel(std::string_view name) {
    for (const OpponentLevel level : {OpponentLevel::NORMAL, OpponentLevel::HARD}) {
        if (name == LevelName(level)) {
            return level;
        }
    }
    return std::nullopt;
}

std::string_view ModeName(GameMode mode) {
    return mode == GameMode::BLOCKED ? "block" : "classic";
}

std::optional<GameMode> ParseMode(std::string_view name) {
    for (const GameMode mode : {GameMode::CLASSIC, GameMode::BLOCKED}) {
        if (name == ModeName(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}
