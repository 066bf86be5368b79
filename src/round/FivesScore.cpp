/*
 * Scores All Fives from the open ends and from the pips left in the hands. A play not yet made is
 * laid on a copy of the board and counted just as a real one is, so the forecast and the score of
 * the finished play come from the same code.
 */
#include "round/FivesScore.h"
#include <cstddef>

const TilePair& EndTileOf(const std::vector<BoardTile>& board, int endIndex) {
    const Branch branch = endIndex == 0 ? Branch::LEFT : Branch::RIGHT;
    // The board is in play order, so the first match from the back is the branch's outermost tile.
    // The reference points into `board` and lasts only while that is left unchanged.
    for (auto it = board.rbegin(); it != board.rend(); ++it) {
        if (it->branch == branch) {
            return it->tile;
        }
    }
    return board.front().tile;
}

int EndsCount(const std::vector<BoardTile>& board, const Ends& ends) {
    if (board.empty()) {
        return 0;
    }
    // A lone tile is the end tile of both branches, so the loop below would count 5-5 as 20
    // instead of 10.
    if (board.size() == 1) {
        return board.front().tile[0] + board.front().tile[1];
    }
    int count = 0;
    for (int i = 0; i < 2; ++i) {
        const TilePair& end = EndTileOf(board, i);
        const int32_t shown = ends[static_cast<std::size_t>(i)];
        // With 6-6 at the left end and a 3 showing at the right, this gives 12 + 3 = 15.
        count += end[0] == end[1] ? 2 * shown : shown;
    }
    return count;
}

int PlayPoints(const std::vector<BoardTile>& board, const Ends& ends) {
    return FivesPoints(EndsCount(board, ends));
}

int PointsIfLaid(const std::vector<BoardTile>& board, const Ends& ends, const TilePair& tile,
                 Branch branch) {
    RoundState after;
    after.board = board;
    after.ends = ends;
    Lay(after, tile, branch);
    return PlayPoints(after.board, after.ends);
}

int HandPips(const std::vector<TilePair>& hand) {
    int pips = 0;
    for (const TilePair& t : hand) {
        pips += t[0] + t[1];
    }
    return pips;
}

FivesRoundEnd FivesEndOfRound(const std::vector<TilePair>& myHand,
                              const std::vector<TilePair>& oppHand) {
    FivesRoundEnd end;
    end.myPips = HandPips(myHand);
    end.oppPips = HandPips(oppHand);
    if (end.myPips < end.oppPips) {
        // The side with fewer pips gets the other hand's whole count, its own not taken off: 4
        // against 13 scores 15.
        end.myPoints = RoundedToFive(end.oppPips);
    } else if (end.oppPips < end.myPips) {
        end.oppPoints = RoundedToFive(end.myPips);
    }
    return end;
}

FivesRoundEnd FivesEndOfRound(const RoundState& s) {
    return FivesEndOfRound(s.hands[SideIndex(Player::PLAYER)], s.hands[SideIndex(Player::IA)]);
}
