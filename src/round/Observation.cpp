/*
 * Copies from the full round only what `me` may see; the rival's hand and the stock become counts.
 */
#include "round/Observation.h"

Observation Observe(const RoundState& s, Player me) {
    Observation o;
    o.me = me;
    o.hand = s.hands[SideIndex(me)];
    o.board = s.board;
    o.ends = s.ends;
    o.rivalTiles = HandSize(s, Other(me));
    o.stockLeft = StockLeft(s);
    o.mode = s.mode;
    return o;
}
