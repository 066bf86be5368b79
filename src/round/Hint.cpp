#include "round/Hint.h"

uint64_t HintSeed(const RoundState& round) {
    // Open counts only: the same standing gives the same seed whatever the hidden tiles are.
    uint64_t seed = 0x6A09E667F3BCC909ull;
    for (const uint64_t part :
         {static_cast<uint64_t>(round.round), static_cast<uint64_t>(round.board.size()),
          static_cast<uint64_t>(HandSize(round, Player::PLAYER)),
          static_cast<uint64_t>(StockLeft(round)), static_cast<uint64_t>(round.totals[0]),
          static_cast<uint64_t>(round.totals[1])}) {
        seed = (seed ^ part) * 0x100000001B3ull;
    }
    return seed;
}

std::optional<MatchMove> HintFor(const Match& match) {
    if (match.roundOver() || match.turn() != Player::PLAYER) {
        return std::nullopt;
    }
    switch (match.due()) {
    case Due::PLAY: {
        HardOpponent seat = match.playerSeat(); // a copy: its memory stays as the match keeps it
        engine::IntRandom ints(HintSeed(match.round()));
        const Move m = seat.Choose(Observe(match.round(), Player::PLAYER), ints);
        return Play::At(m.handIndex, m.branch);
    }
    case Due::DRAW:
        return Draw{};
    case Due::PASS:
        return Pass{};
    case Due::NOTHING:
        break;
    }
    return std::nullopt;
}
