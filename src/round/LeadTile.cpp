#include "round/LeadTile.h"

namespace {
bool IsDouble(const TilePair& t) {
    return t[0] == t[1];
}
int Sum(const TilePair& t) {
    return t[0] + t[1];
}
} // namespace

std::optional<TilePair> LeadTile(const std::vector<TilePair>& hand) {
    std::optional<TilePair> lead;
    for (const TilePair& tile : hand) {
        // The three cases of the rule, in its order: first tile, double candidate, other.
        if (!lead) { // NOLINT(bugprone-branch-clone)
            lead = tile;
        } else if (IsDouble(*lead)) {
            if (IsDouble(tile) && tile[0] > (*lead)[0]) {
                lead = tile;
            }
        } else if (IsDouble(tile) || Sum(tile) > Sum(*lead)) {
            lead = tile;
        }
    }
    return lead;
}

bool PlayerStarts(const std::vector<TilePair>& playerHand,
                  const std::vector<TilePair>& opponentHand) {
    const auto O = LeadTile(opponentHand);
    const auto M = LeadTile(playerHand);
    if (!O || !M) { // only reachable with an empty hand: a side with tiles opens
        return M.has_value();
    }
    if (IsDouble(*O)) {
        return IsDouble(*M) && (*M)[0] > (*O)[0];
    }
    if (IsDouble(*M)) {
        return true;
    }
    return Sum(*M) > Sum(*O);
}
