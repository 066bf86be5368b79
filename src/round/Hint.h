#pragma once
// The hint: the move Hard would make for the player where play stands. It decides from what the
// player sees (the board, the player's hand, the counts, and what the player saw the opponent
// draw or pass on, which the match keeps for it), so no hidden tile can lead it. Its chance is
// its own, seeded from the standing, so asking for a hint changes nothing the match draws.
#include "round/HardOpponent.h"
#include "round/Match.h"
#include <optional>

// The player's move as Hard sees it: a play (a tile of the hand and its end), the draw or the
// pass the player owes, or none when it is not the player's move to make (the opponent's turn,
// a round that is over).
std::optional<MatchMove> HintFor(const Match& match);

// The seed of the hint's own chance: the round and how far it has gone, nothing hidden.
uint64_t HintSeed(const RoundState& round);
