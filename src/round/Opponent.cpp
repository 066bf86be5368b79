/*
 * Makes a new opponent, owned by the caller, for a level and rule set. Hard takes the mode as
 * settings, while Normal has a separate class for All Fives.
 */
#include "round/Opponent.h"
#include "round/FivesChoice.h"
#include "round/HardOpponent.h"
#include "round/NormalOpponent.h"

std::unique_ptr<Opponent> MakeOpponent(OpponentLevel level, GameMode mode) {
    const bool fives = mode == GameMode::FIVES;
    if (level == OpponentLevel::HARD) {
        return std::make_unique<HardOpponent>(HardSettingsFor(mode));
    }
    if (fives) {
        return std::make_unique<FivesNormalOpponent>();
    }
    return std::make_unique<NormalOpponent>();
}
