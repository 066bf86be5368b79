#pragma once
// A scoring play as the table shows it (All Fives): once the tile has landed, the score strip
// shows the match's totals with the play's points, "+N" rises from the board end where the
// tile went, and a short chime sounds. A play that scores nothing shows nothing.
#include "round/MatchMoves.h"
#include <array>
#include <cstdint>
#include <vector>

class Game;

class PlayScoreView {
public:
    explicit PlayScoreView(Game& game) : game_(game) {}

    // A tile has been laid as `played` says; shown once it lands.
    void Note(const Played& played);
    // The noted tile has landed; `next` is what its move led to.
    void Landed(const std::vector<MatchEvent>& next);
    // Nothing noted, and no tag up (a new round).
    void Forget();

    // The totals as they stood after the play: the match's, less the round's end when the
    // same move ended the round.
    static std::array<int32_t, 2> TotalsAfterPlay(const std::array<int32_t, 2>& totals,
                                                  const std::vector<MatchEvent>& next);

private:
    Game& game_;
    // The noted play, until it lands.
    int points_ = 0;
    TilePair tile_{-1, -1};
};
