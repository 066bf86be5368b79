/*
 * Keeps a round as its deal plus the moves told by events, and rebuilds a moment of it by applying
 * those moves to a fresh copy of the deal. The record must be begun before the first move and be
 * given the events in order. Both replay functions stop at the first move that is refused, so no
 * later move lands on a board it was not made for.
 */
#include "round/RoundRecord.h"

namespace {

// Applies one recorded move; false, with the round as it was, when it does not apply.
bool ApplyRecorded(RoundState& s, const RecordedMove& m) {
    if (s.turn != m.side) {
        return false;
    }
    if (const auto* play = std::get_if<Play>(&m.move)) {
        const auto& hand = s.hands[SideIndex(m.side)];
        const auto at = static_cast<std::size_t>(play->handIndex);
        // The index is checked before the hand is read, and ApplyPlay, which changes the round,
        // comes last. Comparing the stored tile catches an index that now points at another tile.
        if (play->handIndex < 0 || at >= hand.size() || hand[at] != play->tile ||
            !ApplyPlay(s, m.side, {play->handIndex, play->end})) {
            return false;
        }
        // The turn passes after each play, also one that empties the hand; the replay does not
        // look for the round's end.
        s.turn = Other(m.side);
        return true;
    }
    if (const auto* draw = std::get_if<Draw>(&m.move)) {
        return ApplyDraw(s, m.side, draw->stockIndex); // the drawer keeps the turn
    }
    if (CanPlay(s, m.side)) {
        return false; // a pass with a tile that fits was never made
    }
    s.turn = Other(m.side);
    return true;
}

RoundState Fresh(const RoundRecord& r) {
    RoundState s;
    s.round = r.round;
    s.totals = r.totals;
    s.mode = r.mode;
    s.images = r.images;
    s.hands = r.hands;
    // The slots keep their deal order because a recorded draw names its tile by slot index alone.
    for (const TilePair& tile : r.stock) {
        s.stock.push_back({tile, false});
    }
    s.turn = r.opener;
    return s;
}

} // namespace

RoundRecord RoundRecord::Of(const RoundState& dealt) {
    RoundRecord r;
    r.dealt = true;
    r.round = dealt.round;
    r.totals = dealt.totals;
    r.mode = dealt.mode;
    r.images = dealt.images;
    r.hands = dealt.hands;
    for (const StockTile& slot : dealt.stock) {
        r.stock.push_back(slot.tile);
    }
    // The turn of a round just dealt is its opener, which is why Of must run before a move changes
    // it.
    r.opener = dealt.turn;
    return r;
}

void RoundRecord::Note(const MatchEvent& event) {
    if (const auto* played = std::get_if<Played>(&event)) {
        moves.push_back({played->side, Play{played->handIndex, played->branch, played->tile}});
    } else if (const auto* drew = std::get_if<Drew>(&event)) {
        moves.push_back({drew->side, Draw{drew->stockIndex}});
    } else if (const auto* passed = std::get_if<Passed>(&event)) {
        moves.push_back({passed->side, Pass{}});
    }
}

RoundState ReplayRound(const RoundRecord& record, std::size_t moves) {
    RoundState s = Fresh(record);
    for (std::size_t i = 0; i < moves && i < record.moves.size(); ++i) {
        if (!ApplyRecorded(s, record.moves[i])) {
            break;
        }
    }
    return s;
}

std::size_t ReplayableMoves(const RoundRecord& record) {
    RoundState s = Fresh(record);
    std::size_t n = 0;
    // Each test also applies the move, so the next one is tried on the round the earlier ones
    // left. If the third of five moves is refused, the result is 2.
    while (n < record.moves.size() && ApplyRecorded(s, record.moves[n])) {
        ++n;
    }
    return n;
}
