#pragma once
// The counting of a scored match's rounds into the record and the paying of a won match's prize,
// at a round's end and, at a start, from what the three stores hold.
#include "round/SavedMatch.h"
#include <cstdint>
#include <optional>
#include <string>

class GameManager;
namespace engine {
class World;
} // namespace engine

class RoundCounting {
public:
    explicit RoundCounting(GameManager& manager) : manager_(manager) {}

    // A round's end, as the match stands scored: the record counts it (once for its id), a won
    // match's diamonds are paid (once), and only then is the match file saved, or removed once
    // the match is over and counted.
    void SettleRound(const SavedMatch& scored);
    // At a start, the record, the diamonds and the match file catch up with each other.
    void LoadSavedMatch(const std::optional<std::string>& text);
    // The diamonds a won match to `target` earns.
    int PrizeFor(int target) const;

private:
    bool CountScoredMatch(const SavedMatch& match);
    void PayOwedPrize();
    void PayPrize(uint64_t roundId, int diamonds);
    void ResumeOrForget(SavedMatch match, bool countOnFile);
    engine::World& world() const;

    GameManager& manager_;
};
