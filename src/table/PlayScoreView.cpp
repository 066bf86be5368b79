/*
 * Holds the points and tile of the last play until that tile lands, then shows its score on the
 * strip, as a tag above the tile and as a sound. Note comes first and Landed uses up what it
 * stored, so a second Landed shows nothing; Forget drops the noted play and the tag. The totals
 * are worked back from the match, which by then may already include the round's end.
 */
#include "table/PlayScoreView.h"
#include "app/GameManager.h"
#include "board/Piece.h"
#include "board/PlayPointsTag.h"
#include "engine/Node.h"
#include "table/Game.h"
#include <algorithm>
#include <utility>

namespace {

// The middle of a tile's top edge as it lies, in world units: where the tag starts from.
engine::Vec3 TopOf(const Piece& tile) {
    engine::Vec2 corners[4];
    tile.rect().WorldCorners(corners);
    // The tile may be turned, so the highest of the four corners is taken, not a fixed one.
    float top = corners[0].y;
    for (const engine::Vec2& c : corners) {
        top = std::max(top, c.y);
    }
    const engine::Vec3 centre = tile.rect().WorldPosition();
    return {centre.x, top, centre.z};
}

// The same tile, whichever way round its halves are named.
bool SameTile(const TilePair& a, const TilePair& b) {
    return a == b || (a[0] == b[1] && a[1] == b[0]);
}

// The board's tile of these values (each is in the set once), or none.
const Piece* BoardPiece(const engine::Node& board, const TilePair& values) {
    for (int i = 0; i < board.childCount(); ++i) {
        const engine::Node& child = board.child(i);
        const Piece* piece = child.GetComponent<Piece>();
        // A tile already asked to be destroyed can still be among the children, so it is passed
        // over.
        if (piece != nullptr && !child.IsDestroyRequested() && SameTile(piece->values_, values)) {
            return piece;
        }
    }
    return nullptr;
}

} // namespace

void PlayScoreView::Note(const Played& played) {
    points_ = played.points;
    tile_ = played.tile;
}

void PlayScoreView::Landed(const std::vector<MatchEvent>& next) {
    const int points = std::exchange(points_, 0);
    const TilePair tile = std::exchange(tile_, {-1, -1});
    if (points <= 0) {
        return;
    }
    game_.roundEnd().SetTexts(TotalsAfterPlay(game_.match().round().totals, next));
    if (const Piece* laid = BoardPiece(*game_.piecesContainer, tile);
        laid != nullptr && game_.playPointsTag != nullptr) {
        game_.playPointsTag->Show(points, TopOf(*laid));
    }
    if (game_.manager != nullptr) {
        game_.manager->PlaySound(game_.manager->scoreClip);
    }
}

void PlayScoreView::Forget() {
    points_ = 0;
    tile_ = {-1, -1};
    if (game_.playPointsTag != nullptr) {
        game_.playPointsTag->Hide();
    }
}

std::array<int32_t, 2> PlayScoreView::TotalsAfterPlay(const std::array<int32_t, 2>& totals,
                                                      const std::vector<MatchEvent>& next) {
    std::array<int32_t, 2> after = totals;
    for (const MatchEvent& event : next) {
        if (const auto* scored = std::get_if<RoundScored>(&event)) {
            // With totals of 60 and 35 and a round's end worth 10 and 0, this gives 50 and 35.
            after = {totals[0] - scored->myPoints, totals[1] - scored->oppPoints};
        }
    }
    return after;
}
