// The placement marks at the two ends of the chain while a tile is dragged.
#include "board/Piece.h"
#include "engine/Node.h"
#include "table/Game.h"

namespace {
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};
} // namespace

// Lights the end or ends of the chain that the dragged tile fits, judged by state_.ends. It only
// turns marks on: a fit at one end leaves the other mark as it was, and marks go away through
// HideMarks.
void Game::MarkPossibleEdges(const TilePair& draggingValues, bool withProximity) {
    switch (WhereFits(state_.ends, draggingValues)) {
    case Branch::LEFT:
        SetMark(Branch::LEFT, kGreen);
        break;
    case Branch::RIGHT:
        SetMark(Branch::RIGHT, kGreen);
        break;
    case Branch::BOTH:
        // When both ends resolve to the same tile, neither end is nearer, so both marks turn green
        // even with proximity asked for.
        if (!withProximity || pieceStructure.EndTile(0) == pieceStructure.EndTile(1)) {
            SetMark(Branch::LEFT, kGreen);
            SetMark(Branch::RIGHT, kGreen);
        } else {
            // The green end is the one a drop here would choose.
            const bool left =
                NearerEnd(draggingPieceContainer->rect().WorldPosition()) == Branch::LEFT;
            // Both marks are set on each call, so the green moves across as the dragged tile nears
            // the other end.
            SetMark(Branch::LEFT, left ? kGreen : kWhite);
            SetMark(Branch::RIGHT, left ? kWhite : kGreen);
        }
        break;
    case Branch::NONE:
    case Branch::FIRST:
        break;
    }
}

// Any branch other than LEFT counts as the right end. The mark's local position is computed from
// the end tile's local position, so the two need parents that share one coordinate frame.
void Game::SetMark(Branch branch, engine::Color color) {
    const int i = branch == Branch::LEFT ? 0 : 1;
    const Piece* E = pieceStructure.EndTile(i);
    engine::RectTransform* mark = branch == Branch::LEFT ? leftMark : rightMark;
    if (!E || !mark) {
        return;
    }
    const engine::Vec3 ep = E->rect().LocalPosition();
    float a = ep.x, b = ep.y;
    const BranchDirection D = pieceStructure.branchDirections[static_cast<std::size_t>(i)];
    const bool horizontalD = D == BranchDirection::LEFT || D == BranchDirection::RIGHT;
    const bool eHorizontal = E->orientation_ == DominoPieceOrientation::HORIZONTAL;
    // A tile standing across the direction of the chain is continued from one half, 50 from its
    // centre. The first tile and traversed tiles keep their centre.
    if (E != pieceStructure.firstPiece_ && !E->isTraversed) {
        // Onto E's free half.
        if (horizontalD && !eHorizontal) {
            b += E->direction_ == BranchDirection::UP ? 50.0f : -50.0f;
        } else if (!horizontalD && eHorizontal) {
            a += E->direction_ == BranchDirection::RIGHT ? 50.0f : -50.0f;
        }
    }
    // The offset is 50 longer along the tile's long side. An upright tile at (200, 0) with
    // direction_ UP in a chain running RIGHT gives b = 50 and f = 65, so the mark lands at (265,
    // 50).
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

void Game::HideMarks() {
    for (engine::RectTransform* mark : {leftMark, rightMark}) {
        if (mark) {
            mark->node().SetActive(false);
        }
    }
}

void Game::UnmarkPossibleEdges() {
    // The first tile and the two ends can be the same piece; setting white again changes nothing.
    for (const Piece* tile :
         {pieceStructure.firstPiece_, pieceStructure.EndTile(0), pieceStructure.EndTile(1)}) {
        if (tile && tile->image) {
            tile->image->color = kWhite;
        }
    }
}
