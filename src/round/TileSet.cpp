/*
 * Folds a list of tiles into one mask; order and repeats are lost, and an empty list gives 0.
 */
#include "round/TileSet.h"

TileMask MaskOf(const std::vector<TilePair>& tiles) {
    TileMask m = 0;
    for (const TilePair& t : tiles) {
        m |= Bit(TileId(t));
    }
    return m;
}
