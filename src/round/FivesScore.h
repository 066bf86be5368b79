#pragma once
// All Fives as pure functions over the board and the hands: what the open ends count after a
// play, the points that count gives, and the points of a round's end.
//
// Every double lies across its line (BoardLayout.h), so a double at an end shows both halves to
// it. The tile after a double may turn the snake from the double's short side, but by then the
// double is no longer an end.
#include "round/RoundState.h"
#include <vector>

// The tile at end `endIndex` (0 the left end, 1 the right end): the last tile laid on that
// branch, or the first tile while the branch is empty. The board must not be empty.
const TilePair& EndTileOf(const std::vector<BoardTile>& board, int endIndex);

// What the open ends count on this board, whose ends are `ends`: each end its exposed number,
// both halves for a double; a first tile alone counts its pips (a double's both halves once).
// 0 on the empty board.
int EndsCount(const std::vector<BoardTile>& board, const Ends& ends);
// The points a count scores: itself when it is a positive multiple of 5, else none.
constexpr int FivesPoints(int count) {
    return count > 0 && count % 5 == 0 ? count : 0;
}
// What the play that left this board scored.
int PlayPoints(const std::vector<BoardTile>& board, const Ends& ends);
// What laying `tile` at `branch` (FIRST, LEFT or RIGHT, where it fits) would score.
int PointsIfLaid(const std::vector<BoardTile>& board, const Ends& ends, const TilePair& tile,
                 Branch branch);

int HandPips(const std::vector<TilePair>& hand);
// Pips to the nearest 5: a remainder of 2 or less rounds down, 3 or more up.
constexpr int RoundedToFive(int pips) {
    return (pips + 2) / 5 * 5;
}

// The end of an All Fives round, a hand emptied or nobody able to play: the side holding fewer
// pips scores the other hand's pips rounded to the nearest 5; equal pips score nothing.
struct FivesRoundEnd {
    int myPips = 0;    // pips left in the player's hand
    int oppPips = 0;   // in the opponent's
    int myPoints = 0;  // what the player scores for the round's end
    int oppPoints = 0; // what the opponent scores
    bool operator==(const FivesRoundEnd&) const = default;
};
FivesRoundEnd FivesEndOfRound(const std::vector<TilePair>& myHand,
                              const std::vector<TilePair>& oppHand);
FivesRoundEnd FivesEndOfRound(const RoundState& s);
