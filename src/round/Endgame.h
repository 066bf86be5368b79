#pragma once
// A round solved exactly from where it stands: both sides play their best with every tile
// known (alpha-beta over the plays; any draws come off the stock in its order).
#include "round/Playout.h"
#include <optional>

// What the round is worth to `me` from `next` on, or nothing once more than `budget`
// positions would have to be looked at (the budget is used up either way).
std::optional<float> SolveExactly(const SampledRound& r, HandOver next, Player me,
                                  const Payoff& payoff, long& budget);
