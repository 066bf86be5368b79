#pragma once
// What a match is played under, beside the deal: the rule set, the opponent's level and the
// points that end it. The menu's settings choose them for the next match; a match keeps its
// own from its start to its end, also across a saved and continued game.
#include "round/Types.h"
#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class OpponentLevel : int32_t { NORMAL = 0, HARD = 1 };

struct MatchRules {
    GameMode mode = GameMode::CLASSIC;
    OpponentLevel level = OpponentLevel::NORMAL;
    int target = 100;
    bool operator==(const MatchRules&) const = default;
};

// Choices given for one run (the command line's), each over the stored one where present.
struct RulesOverride {
    std::optional<GameMode> mode;
    std::optional<OpponentLevel> level;
    std::optional<int> target;
};

// The match lengths on offer, the full one first.
constexpr std::array<int, 3> kMatchTargets{100, 50, 25};
constexpr bool IsMatchTarget(int points) {
    for (const int t : kMatchTargets) {
        if (t == points) {
            return true;
        }
    }
    return false;
}
// The diamonds a won match earns: the full prize for the full match, half of it (at least one)
// for a shorter one.
int MatchPrize(int target, int fullPrize);

// The names the command line, the trace and the files use: "normal"/"hard",
// "classic"/"block"/"fives".
std::string_view LevelName(OpponentLevel level);
std::optional<OpponentLevel> ParseLevel(std::string_view name);
std::string_view ModeName(GameMode mode);
std::optional<GameMode> ParseMode(std::string_view name);
