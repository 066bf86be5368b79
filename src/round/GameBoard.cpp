// Where a played tile goes: the double snake that winds across the board.
#include "board/CenterContainer.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "round/Game.h"
#include <cmath>

namespace {

bool IsHorizontal(BranchDirection d) {
    return d == BranchDirection::LEFT || d == BranchDirection::RIGHT;
}

struct Placement {
    float x = 0, y = 0;
};

} // namespace

void Game::AddPiece(Piece& newPiece, Branch branch) {
    newPiece.SetAlpha(0);
    PieceStructure& ps = pieceStructure;
    const TilePair& val = newPiece.values_;
    if (branch == Branch::FIRST) {
        // isTraversed stands for a double throughout this method.
        newPiece.Rotate(newPiece.isTraversed ? PieceRotator(Positions::TOP, val[0])
                                             : PieceRotator(Positions::LEFT, val[0]));
        newPiece.rect().SetLocalPosition({0, 0, 0});
        ps.firstPiece_ = &newPiece;
        newPiece.node().SetTag("Piece");
        ps.branches = {};
        ps.branchValues = {val[0], val[1]};
        // branchLineOccupations is not reset here: LineCheck zeroes it when the first line fills
        // and adds to it only after that.
        ps.branchDirections = {BranchDirection::LEFT, BranchDirection::RIGHT};
        ps.branchNextDirections = {BranchDirection::RIGHT, BranchDirection::LEFT};
        ps.branchLastHorizontalYcoords = {0, 0};
        ps.isFirstLineFilled = false;
        ps.pieceAmount += 1;
        return;
    }
    const int i = branch == Branch::LEFT ? 0 : 1;
    const auto bi = static_cast<std::size_t>(i);
    // Copied before any check runs, so a turn decided by LineCheck or RunCheck below takes effect
    // with the branch's next tile, not this one.
    const BranchDirection D = ps.branchDirections[bi];
    newPiece.direction_ = D;
    // The end tile is dereferenced untested, so a FIRST tile must have been laid before.
    const Piece& P = *ps.EndTile(i);
    const engine::Vec3 pp = P.rect().LocalPosition();
    const float a = pp.x, b = pp.y;
    // Signs for the offsets below: h is the way along a horizontal line, v is up for the left
    // branch and down for the right, n is the way the branch runs after its climb or descent.
    const float h = D == BranchDirection::RIGHT ? 1.0f : -1.0f;
    const float v = i == 0 ? 1.0f : -1.0f;
    const float n = ps.branchNextDirections[bi] == BranchDirection::RIGHT ? 1.0f : -1.0f;
    const bool newDouble = newPiece.isTraversed;
    // If the end's value is not val[0], val[1] is taken to match, so the tile must fit. An end of
    // 4 and tile 4-2 give m = 4, and commit leaves 2 as the new end.
    const int32_t m = ps.branchValues[bi] == val[0] ? val[0] : val[1];
    const bool pHorizontal = P.orientation_ == DominoPieceOrientation::HORIZONTAL;
    const bool pDouble = P.isTraversed;

    auto commit = [&](Placement at) {
        newPiece.rect().SetLocalPosition({at.x, at.y, 0});
        ps.branches[bi].push_back(&newPiece);
        newPiece.node().SetTag("Piece");
        ps.branchValues[bi] = newDouble ? val[0] : (m == val[0] ? val[1] : val[0]);
    };

    if (IsHorizontal(D)) {
        if (newDouble) {
            newPiece.Rotate(PieceRotator(Positions::TOP, val[0]));
            if (pHorizontal) { // row 1
                // A tile is 200 by 100, so a lying tile and an upright double are 100 + 50 apart.
                // The double is committed before the check, while rows 3 and 5 check first;
                // swapping the order can change the width at which the first line turns.
                commit({a + 150 * h, b});
                LineCheck(i, 100);
            } else { // row 2
                // The free half of the upright tile is centred 50 beyond its centre. Rows 2, 4 and
                // 6 begin a line and skip LineCheck, so the line's occupation starts with the tile
                // after.
                commit({a + 100 * h, b + 50 * v});
            }
        } else {
            const Positions side = D == BranchDirection::LEFT ? Positions::RIGHT : Positions::LEFT;
            newPiece.Rotate(PieceRotator(side, m));
            if (pHorizontal && !pDouble) { // row 3
                LineCheck(i, 200);
                commit({a + 200 * h, b});
            } else if (pHorizontal) { // row 4
                // The double lies flat because it was laid across the climb; its height becomes
                // the line's, from which the next climb is measured.
                ps.branchLastHorizontalYcoords[bi] = b;
                commit({a + 200 * h, b});
            } else if (pDouble) { // row 5
                LineCheck(i, 200);
                commit({a + 150 * h, b});
            } else { // row 6: the corner after a vertical run
                // The height of the upright tile's free half. With the last line at 0 and a climb
                // ending at b = 350, y1 is 400, so the tile goes beside that half at (a + 150,
                // 400).
                const float y1 = b + 50 * v;
                const Placement at = std::fabs(y1 - ps.branchLastHorizontalYcoords[bi]) >= 250
                                         ? Placement{a + 150 * h, y1}
                                         : Placement{a + 50 * h, b + 150 * v};
                ps.branchLastHorizontalYcoords[bi] = at.y;
                commit(at);
            }
        }
    } else if (newDouble) {
        newPiece.Rotate(PieceRotator(Positions::LEFT, val[0]));
        if (pHorizontal) { // row 7
            // The finished line ran against n, so its last tile's free half is centred at a - 50 *
            // n. Rows 7 and 9 both stand on that half, which keeps the climb flush with the line's
            // outer edge.
            commit({a - 50 * n, b + 100 * v});
        } else { // row 8
            commit({a, b + 150 * v});
            RunCheck(i, b + 150 * v);
        }
    } else {
        const Positions side = D == BranchDirection::DOWN ? Positions::TOP : Positions::BOT;
        newPiece.Rotate(PieceRotator(side, m));
        if (pHorizontal && !pDouble) { // row 9
            commit({a - 50 * n, b + 150 * v});
        } else if (pHorizontal) { // row 10
            commit({a, b + 150 * v});
            // A climb begun by a double at 100 reaches 100 + 150 = 250 here, just enough to turn.
            RunCheck(i, b + 150 * v);
        } else if (!pDouble) { // row 11
            commit({a, b + 200 * v});
            RunCheck(i, b + 200 * v);
        } else { // row 12
            // The double before stands upright at the end of the line, so the climb starts from
            // its short side: 100 + 100 between centres.
            commit({a, b + 200 * v});
        }
    }
    ps.pieceAmount += 1;
}

void Game::ClearBoard() {
    // Backwards, so that removing a child does not shift the ones still to be visited. Children
    // without a Piece stay.
    for (int i = piecesContainer->childCount() - 1; i >= 0; --i) {
        engine::Node& child = piecesContainer->child(i);
        if (child.GetComponent<Piece>()) {
            world().lifecycle().DestroyImmediate(child);
        }
    }
    // firstPiece_ and the branches point at the pieces just destroyed, so they must be dropped
    // with them.
    pieceStructure = PieceStructure{};
    state_.board.clear();
    state_.ends = {-1, -1};
}

Piece& Game::LayTile(const TilePair& values, Branch branch) {
    // AddPiece keeps its own end values in pieceStructure and does not touch state_, so both need
    // the same tiles in the same order.
    Lay(state_, values, branch);
    return PlaceOnBoard(values, branch);
}

void Game::LineCheck(int branchIndex, float length) {
    PieceStructure& ps = pieceStructure;
    const auto bi = static_cast<std::size_t>(branchIndex);
    if (!ps.isFirstLineFilled) {
        OccupationRect occupied;
        CC->GetOccupationSize(occupied);
        const float W = occupied.maxX - occupied.minX;
        // Exactly 250 left still lets the line go on. Until this first turn the measured width
        // decides for both branches together and `length` is ignored.
        if (MAX_WIDTH - W < 250) {
            ps.branchDirections = {BranchDirection::UP, BranchDirection::DOWN};
            ps.branchNextDirections = {BranchDirection::RIGHT, BranchDirection::LEFT};
            ps.branchLineOccupations = {0, 0};
            ps.isFirstLineFilled = true;
        }
        return;
    }
    ps.branchLineOccupations[bi] += length;
    if (MAX_WIDTH - ps.branchLineOccupations[bi] < 250) {
        ps.branchDirections[bi] = branchIndex == 0 ? BranchDirection::UP : BranchDirection::DOWN;
        // The line just filled ran in the old next direction, so flipping it sends the following
        // line back the other way.
        ps.branchNextDirections[bi] = ps.branchNextDirections[bi] == BranchDirection::LEFT
                                          ? BranchDirection::RIGHT
                                          : BranchDirection::LEFT;
        ps.branchLineOccupations[bi] = 0;
    }
}

void Game::RunCheck(int branchIndex, float y) {
    PieceStructure& ps = pieceStructure;
    const auto bi = static_cast<std::size_t>(branchIndex);
    // The absolute distance serves the climb and the descent alike; y is the centre of the tile
    // just laid.
    if (std::fabs(y - ps.branchLastHorizontalYcoords[bi]) >= 250) {
        ps.branchDirections[bi] = ps.branchNextDirections[bi];
    }
}
