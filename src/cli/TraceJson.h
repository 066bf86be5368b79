#pragma once
// The trace's JSON read back into the round's values: tiles, sides, ends and rule sets, as
// cli/Trace.cpp writes them. Header-only, so a reader that links only the rules can use it.
#include "round/Types.h"
#include <nlohmann/json.hpp>
#include <vector>

namespace cli {

inline TilePair TraceTile(const nlohmann::json& t) {
    return {t.at(0).get<int32_t>(), t.at(1).get<int32_t>()};
}

inline std::vector<TilePair> TraceTiles(const nlohmann::json& list) {
    std::vector<TilePair> out;
    for (const nlohmann::json& t : list) {
        out.push_back(TraceTile(t));
    }
    return out;
}

inline Player TraceSide(const nlohmann::json& e) {
    return e.at("side") == "PLAYER" ? Player::PLAYER : Player::IA;
}

inline Branch TraceBranch(const nlohmann::json& name) {
    return name == "FIRST" ? Branch::FIRST : name == "LEFT" ? Branch::LEFT : Branch::RIGHT;
}

inline GameMode TraceMode(const nlohmann::json& name) {
    return name == "FIVES"     ? GameMode::FIVES
           : name == "BLOCKED" ? GameMode::BLOCKED
                               : GameMode::CLASSIC;
}

} // namespace cli
