/*
 * Lays tiles on the board, marks the ends where a dragged tile fits and answers questions about
 * the tiles in play. AddPiece takes the end tile of a branch and the spots already filled, lets
 * LaySpot choose the new place, then records the tile in the game's pieceStructure. The marks, the
 * nearer-end test and BranchOf read that same structure, so they are right only after a tile has
 * been fully added. Index 0 stands for the left branch and 1 for the right throughout.
 */
#include "table/BoardView.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/MatchResultPanel.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/PassBubble.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "round/BoardLayout.h"
#include "table/Game.h"
#include "texts/GameTextsContainer.h"
#include "ui/OptionsWindow.h"
#include "ui/RateWindow.h"
#include <algorithm>
#include <utility>

namespace {

// The tag tells laid tiles from the board's other children. A new tile may already be a child
// while its spot is being sought, but without the tag it is not counted.
std::vector<TileSpot> PlacedSpots(const engine::Node& board) {
    std::vector<TileSpot> spots;
    for (int i = 0; i < board.childCount(); ++i) {
        const engine::Node& child = board.child(i);
        const Piece* piece = child.GetComponent<Piece>();
        if (child.tag() == "Piece" && piece) {
            const engine::Vec3 at = child.rect().LocalPosition();
            spots.push_back({{at.x, at.y, child.rect().rotation}, piece->orientation_});
        }
    }
    return spots;
}

} // namespace

namespace {
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};
} // namespace

Piece& BoardView::PlaceOnBoard(const TilePair& values, Branch branch) {
    Piece& tile = CreateBoardTile(values);
    AddPiece(tile, branch);
    return tile;
}

Piece& BoardView::CreateBoardTile(const TilePair& values) {
    engine::Node& made =
        game_.world().lifecycle().Instantiate(game_.boardTileTemplate, *game_.piecesContainer);
    Piece& tile = *made.GetComponent<Piece>();
    tile.Initialize(values);
    return tile;
}

// Both ends must exist, so the first tile has to be down. World positions allow a point from
// another parent to be compared, and equal distances go to the left.
Branch BoardView::NearerEnd(engine::Vec3 worldPoint) const {
    const Piece* left = game_.pieceStructure.EndTile(0);
    const Piece* right = game_.pieceStructure.EndTile(1);
    const float dL = engine::Distance(worldPoint, left->rect().WorldPosition());
    const float dR = engine::Distance(worldPoint, right->rect().WorldPosition());
    return dL <= dR ? Branch::LEFT : Branch::RIGHT;
}

// `branch` must be FIRST, LEFT or RIGHT: anything else is handled as the right branch, so BOTH has
// to be settled beforehand, for example by NearerEnd. The tile starts invisible, and showing it is
// left to others.
void BoardView::AddPiece(Piece& newPiece, Branch branch) {
    newPiece.SetAlpha(0);
    PieceStructure& ps = game_.pieceStructure;
    const std::size_t i = branch == Branch::LEFT ? 0 : 1;
    BranchEnd previous;
    if (branch != Branch::FIRST) {
        const Piece& P = *ps.EndTile(static_cast<int>(i));
        const engine::Vec3 at = P.rect().LocalPosition();
        // Copied before the new tile joins the branch, because from then on the branch ends with
        // the new tile.
        previous = {{{at.x, at.y, P.rect().rotation}, P.orientation_, P.direction_}, P.isTraversed};
    }
    const TileSpot spot = LaySpot(ps, ps.branchValues, newPiece.values_, branch, previous,
                                  PlacedSpots(*game_.piecesContainer));
    newPiece.RT->rotation = spot.place.rotation;
    newPiece.orientation_ = spot.orientation;
    newPiece.rect().SetLocalPosition({spot.place.x, spot.place.y, 0});
    // Set only after LaySpot has run, so the tile does not stand in its own way as an occupied
    // spot.
    newPiece.node().SetTag("Piece");
    if (branch == Branch::FIRST) {
        ps.firstPiece_ = &newPiece;
        ps.branches = {};
    } else {
        newPiece.direction_ = spot.direction;
        ps.branches[i].push_back(&newPiece);
    }
    ps.pieceAmount += 1;
}

// Only turns marks on: one shown for an earlier tile stays until HideMarks. A tile that fits
// nowhere, or an empty board, marks nothing.
void BoardView::MarkPossibleEdges(const TilePair& draggingValues, bool withProximity) {
    switch (WhereFits(game_.live().round().ends, draggingValues)) {
    case Branch::LEFT:
        SetMark(Branch::LEFT, kGreen);
        break;
    case Branch::RIGHT:
        SetMark(Branch::RIGHT, kGreen);
        break;
    case Branch::BOTH:
        // With a single tile on the board both ends are the same tile, so distance cannot tell
        // them apart and both marks turn green.
        if (!withProximity || game_.pieceStructure.EndTile(0) == game_.pieceStructure.EndTile(1)) {
            SetMark(Branch::LEFT, kGreen);
            SetMark(Branch::RIGHT, kGreen);
        } else {
            // The green end is the one a drop here would choose.
            const bool left =
                NearerEnd(game_.draggingPieceContainer->rect().WorldPosition()) == Branch::LEFT;
            SetMark(Branch::LEFT, left ? kGreen : kWhite);
            SetMark(Branch::RIGHT, left ? kWhite : kGreen);
        }
        break;
    case Branch::NONE:
    case Branch::FIRST:
        break;
    }
}

// Starts from the end tile's centre, shifts to its free half if the line turns there, then steps
// out in the branch's direction. Without an end tile or a mark it does nothing.
void BoardView::SetMark(Branch branch, engine::Color color) {
    const int i = branch == Branch::LEFT ? 0 : 1;
    const Piece* E = game_.pieceStructure.EndTile(i);
    engine::RectTransform* mark = branch == Branch::LEFT ? game_.leftMark : game_.rightMark;
    if (!E || !mark) {
        return;
    }
    const engine::Vec3 ep = E->rect().LocalPosition();
    float a = ep.x, b = ep.y;
    const BranchDirection D = game_.pieceStructure.branchDirections[static_cast<std::size_t>(i)];
    const bool horizontalD = D == BranchDirection::LEFT || D == BranchDirection::RIGHT;
    const bool eHorizontal = E->orientation_ == DominoPieceOrientation::HORIZONTAL;
    // The first tile and crosswise tiles keep their centre. For an upright tile laid upwards at
    // (0, 0) whose branch now runs left, the start moves to (0, 50) and the mark ends at (-65,
    // 50).
    if (E != game_.pieceStructure.firstPiece_ && !E->isTraversed) {
        // Onto E's free half.
        if (horizontalD && !eHorizontal) {
            b += E->direction_ == BranchDirection::UP ? 50.0f : -50.0f;
        } else if (!horizontalD && eHorizontal) {
            a += E->direction_ == BranchDirection::RIGHT ? 50.0f : -50.0f;
        }
    }
    // The step is longer along the tile than across it: leaving to the left, a horizontal tile
    // puts the mark 115 from its centre and an upright one 65.
    const float f = eHorizontal ? 115.0f : 65.0f;
    const float g = eHorizontal ? 65.0f : 115.0f;
    engine::Vec3 at{a, b, 0};
    switch (D) {
    case BranchDirection::LEFT:
        at.x = a - f;
        break;
    case BranchDirection::UP:
        at.y = b + g;
        break;
    case BranchDirection::RIGHT:
        at.x = a + f;
        break;
    case BranchDirection::DOWN:
        at.y = b - g;
        break;
    }
    mark->SetLocalPosition(at);
    if (auto* image = mark->node().GetComponent<engine::Image>()) {
        image->color = color;
    }
    mark->rotation = horizontalD ? 0.0f : 90.0f;
    mark->node().SetActive(true);
}

void BoardView::HideMarks() {
    for (engine::RectTransform* mark : {game_.leftMark, game_.rightMark}) {
        if (mark) {
            mark->node().SetActive(false);
        }
    }
}

// Resets the tint of the tiles themselves, not the marks, which HideMarks handles. The three
// pointers may name the same tile or be null.
void BoardView::UnmarkPossibleEdges() {
    for (const Piece* tile : {game_.pieceStructure.firstPiece_, game_.pieceStructure.EndTile(0),
                              game_.pieceStructure.EndTile(1)}) {
        if (tile && tile->image) {
            tile->image->color = kWhite;
        }
    }
}

// The tile must be on the board: whatever is neither first nor in the left branch counts as right,
// without a search there.
Branch BoardView::BranchOf(const Piece& tile) const {
    if (&tile == game_.pieceStructure.firstPiece_) {
        return Branch::FIRST;
    }
    const auto& left = game_.pieceStructure.branches[0];
    return std::find(left.begin(), left.end(), &tile) != left.end() ? Branch::LEFT : Branch::RIGHT;
}

// Tiles whose removal has been requested are skipped although they are still children of the
// board.
std::vector<const Piece*> BoardView::BoardTiles() const {
    // The board's children in order are the tiles in play order, among its decorations.
    std::vector<const Piece*> tiles;
    for (int i = 0; i < game_.piecesContainer->childCount(); ++i) {
        const engine::Node& child = game_.piecesContainer->child(i);
        const Piece* tile = child.GetComponent<Piece>();
        if (tile != nullptr && child.tag() == "Piece" && !child.IsDestroyRequested()) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}
