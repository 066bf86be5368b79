#pragma once
// Who opens a round, decided on the freshly dealt hands.
#include "round/Types.h"
#include <optional>
#include <vector>

// The hand's highest double if it has one, else its first tile with the highest pip sum.
std::optional<TilePair> LeadTile(const std::vector<TilePair>& hand);

// Whether the player opens, given both hands in hand order.
bool PlayerStarts(const std::vector<TilePair>& playerHand,
                  const std::vector<TilePair>& opponentHand);
