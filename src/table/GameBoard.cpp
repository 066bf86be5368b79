// Where a played tile goes: the double snake that winds across the board.
#include "board/Piece.h"
#include "engine/Node.h"
#include "round/BoardLayout.h"
#include "table/Game.h"

namespace {

// The tiles placed so far (tag "Piece"), as the board fitting measures them.
std::vector<TileSpot> PlacedSpots(const engine::Node& board) {
    std::vector<TileSpot> spots;
    for (int i = 0; i < board.childCount(); ++i) {
        const engine::Node& child = board.child(i);
        const Piece* piece = child.GetComponent<Piece>();
        // A child counts only if it has both the tag and the component, which leaves out the
        // board's decorations.
        if (child.tag() == "Piece" && piece) {
            const engine::Vec3 at = child.rect().LocalPosition();
            spots.push_back({{at.x, at.y, child.rect().rotation}, piece->orientation_});
        }
    }
    return spots;
}

} // namespace

void Game::AddPiece(Piece& newPiece, Branch branch) {
    newPiece.SetAlpha(0);
    PieceStructure& ps = pieceStructure;
    // Index 0 is the left branch and 1 the right. FIRST also gives 1 but never uses it; BOTH would
    // be taken for the right, so the caller must settle on one end beforehand.
    const std::size_t i = branch == Branch::LEFT ? 0 : 1;
    BranchEnd previous;
    if (branch != Branch::FIRST) {
        // The new tile is laid against the last tile of its branch. For the first tile there is
        // none, and `previous` keeps its defaults.
        const Piece& P = *ps.EndTile(static_cast<int>(i));
        const engine::Vec3 at = P.rect().LocalPosition();
        previous = {{{at.x, at.y, P.rect().rotation}, P.orientation_, P.direction_}, P.isTraversed};
    }
    const TileSpot spot = LaySpot(ps, ps.branchValues, newPiece.values_, branch, previous,
                                  PlacedSpots(*piecesContainer));
    newPiece.RT->rotation = spot.place.rotation;
    newPiece.orientation_ = spot.orientation;
    newPiece.rect().SetLocalPosition({spot.place.x, spot.place.y, 0});
    // Tagged only after PlacedSpots has run, since the tag is what marks a tile as already placed.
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

void Game::ClearBoard() {
    // Counts down because DestroyImmediate removes the child at once, and counting up would skip
    // the one that moves into its place.
    for (int i = piecesContainer->childCount() - 1; i >= 0; --i) {
        engine::Node& child = piecesContainer->child(i);
        if (child.GetComponent<Piece>()) {
            world().lifecycle().DestroyImmediate(child);
        }
    }
    pieceStructure = PieceStructure{};
    state_.board.clear();
    state_.ends = {-1, -1};
}

Piece& Game::LayTile(const TilePair& values, Branch branch) {
    // The state is changed first, then the scene tile is made to match it.
    Lay(state_, values, branch);
    return PlaceOnBoard(values, branch);
}
