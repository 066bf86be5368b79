#include "round/Opponent.h"
#include "round/HardOpponent.h"
#include "round/NormalOpponent.h"

std::unique_ptr<Opponent> MakeOpponent(OpponentLevel level) {
    if (level == OpponentLevel::HARD) {
        return std::make_unique<HardOpponent>();
    }
    return std::make_unique<NormalOpponent>();
}
