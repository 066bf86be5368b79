#pragma once
// A round as it was played: the deal (both hands and the stock in deal order, and who opened)
// and every move in order. The match keeps it as moves are applied; replaying it onto a fresh
// round gives the board, the hands and the stock as they stood after any number of moves, with
// no rule run again and no randomness drawn.
#include "round/MatchMoves.h"
#include "round/RoundState.h"
#include <cstddef>
#include <vector>

// One applied move: a play with its hand place, tile and end; a draw with its stock slot; or a
// pass.
struct RecordedMove {
    Player side = Player::PLAYER;
    MatchMove move;
    bool operator==(const RecordedMove&) const = default;
};

struct RoundRecord {
    bool dealt = false; // the record holds the round from its deal (not one resumed midway)
    int32_t round = 1;
    std::array<int32_t, 2> totals{0, 0}; // as the round began
    GameMode mode = GameMode::CLASSIC;
    bool images = true;
    std::array<std::vector<TilePair>, 2> hands; // as dealt, by SideIndex
    std::vector<TilePair> stock;                // in deal order
    Player opener = Player::PLAYER;
    std::vector<RecordedMove> moves;

    // Begins the record of a round just dealt.
    static RoundRecord Of(const RoundState& dealt);
    // Adds the move an event tells of (a play, a draw or a pass); other events add nothing.
    void Note(const MatchEvent& event);
    bool operator==(const RoundRecord&) const = default;
};

// The round as it stood after the first `moves` moves of the record (all of them when there
// are fewer), replayed onto a fresh deal. A move that no longer applies (a damaged record) ends
// the replay where it stands.
RoundState ReplayRound(const RoundRecord& record, std::size_t moves);
// How many of the record's moves replay: all of them for a sound record.
std::size_t ReplayableMoves(const RoundRecord& record);
