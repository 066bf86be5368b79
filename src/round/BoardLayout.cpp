#include "round/BoardLayout.h"
#include <algorithm>
#include <cmath>

namespace {

// The distances that follow from a tile's size: half a long side and half a short one, half a
// short side, and the least free length that lets a line go on (also the least height above a
// branch's last line at which a climb ends).
constexpr float kLongAndShort = (kTileLong + kTileShort) / 2; // 150
constexpr float kHalfShort = kTileShort / 2;                  // 50
constexpr float kRoom = 250;

constexpr bool IsHorizontal(BranchDirection d) {
    return d == BranchDirection::LEFT || d == BranchDirection::RIGHT;
}

// The width the tiles cover along x, `also` among them when given.
float OccupiedWidth(std::span<const TileSpot> laid, const TileSpot* also) {
    float minX = 0, maxX = 0;
    bool found = false;
    const auto cover = [&](const TileSpot& s) {
        const bool horizontal = s.orientation == DominoPieceOrientation::HORIZONTAL;
        const float half = horizontal ? kTileLong / 2 : kTileShort / 2;
        minX = found ? std::min(minX, s.place.x - half) : s.place.x - half;
        maxX = found ? std::max(maxX, s.place.x + half) : s.place.x + half;
        found = true;
    };
    std::for_each(laid.begin(), laid.end(), cover);
    if (also != nullptr) {
        cover(*also);
    }
    return maxX - minX;
}

// After a tile of a horizontal line: the shared first line turns both branches once the board
// is wide enough; a later line turns its own branch once the branch has used enough of it.
void LineCheck(SnakeGeometry& g, std::size_t i, float length, std::span<const TileSpot> laid,
               const TileSpot* also) {
    if (!g.isFirstLineFilled) {
        if (kLineLength - OccupiedWidth(laid, also) < kRoom) {
            g.branchDirections = {BranchDirection::UP, BranchDirection::DOWN};
            g.branchNextDirections = {BranchDirection::RIGHT, BranchDirection::LEFT};
            g.branchLineOccupations = {0, 0};
            g.isFirstLineFilled = true;
        }
        return;
    }
    g.branchLineOccupations[i] += length;
    if (kLineLength - g.branchLineOccupations[i] < kRoom) {
        g.branchDirections[i] = i == 0 ? BranchDirection::UP : BranchDirection::DOWN;
        g.branchNextDirections[i] = g.branchNextDirections[i] == BranchDirection::LEFT
                                        ? BranchDirection::RIGHT
                                        : BranchDirection::LEFT;
        g.branchLineOccupations[i] = 0;
    }
}

// After a tile of a climb or a descent: far enough from the branch's last line, it turns to
// the direction it is to take next.
void RunCheck(SnakeGeometry& g, std::size_t i, float y) {
    if (std::fabs(y - g.branchLastHorizontalYcoords[i]) >= kRoom) {
        g.branchDirections[i] = g.branchNextDirections[i];
    }
}

TileSpot FirstSpot(SnakeGeometry& g, Ends& ends, const TilePair& tile) {
    // A double stands with its A half up; any other tile lies with its A half on the left.
    const TileTurn turn =
        TurnFor(tile, tile[0] == tile[1] ? PieceRotator(Positions::TOP, tile[0])
                                         : PieceRotator(Positions::LEFT, tile[0]));
    ends = {tile[0], tile[1]};
    g.branchDirections = {BranchDirection::LEFT, BranchDirection::RIGHT};
    g.branchNextDirections = {BranchDirection::RIGHT, BranchDirection::LEFT};
    g.branchLastHorizontalYcoords = {0, 0};
    g.isFirstLineFilled = false; // the line occupations keep what they hold
    return {{0, 0, turn.angle}, turn.orientation, BranchDirection::LEFT};
}

} // namespace

TileTurn TurnFor(const TilePair& tile, const PieceRotator& rotator) {
    const bool isA = rotator.value == tile[0];
    const bool isB = !isA && rotator.value == tile[1];
    switch (rotator.position) {
    case Positions::LEFT:
        return {isA ? 90.0f : (isB ? -90.0f : 0.0f), DominoPieceOrientation::HORIZONTAL};
    case Positions::TOP:
        return {isB ? 180.0f : 0.0f, DominoPieceOrientation::VERTICAL};
    case Positions::RIGHT:
        return {isA ? -90.0f : (isB ? 90.0f : 0.0f), DominoPieceOrientation::HORIZONTAL};
    case Positions::BOT:
        return {isA ? 180.0f : 0.0f, DominoPieceOrientation::VERTICAL};
    }
    return {};
}

TileSpot LaySpot(SnakeGeometry& g, Ends& ends, const TilePair& tile, Branch branch,
                 const BranchEnd& previous, std::span<const TileSpot> laid) {
    if (branch == Branch::FIRST) {
        return FirstSpot(g, ends, tile);
    }
    const std::size_t i = branch == Branch::LEFT ? 0 : 1;
    const BranchDirection D = g.branchDirections[i];
    const float a = previous.spot.place.x, b = previous.spot.place.y;
    const float h = D == BranchDirection::RIGHT ? 1.0f : -1.0f;
    const float v = i == 0 ? 1.0f : -1.0f;
    const float n = g.branchNextDirections[i] == BranchDirection::RIGHT ? 1.0f : -1.0f;
    const bool newDouble = tile[0] == tile[1];
    const int32_t m = ends[i] == tile[0] ? tile[0] : tile[1]; // the matching value
    const bool pHorizontal = previous.spot.orientation == DominoPieceOrientation::HORIZONTAL;
    const bool pDouble = previous.isDouble;

    TileSpot spot;
    spot.direction = D;
    const auto turn = [&](const PieceRotator& rotator) {
        const TileTurn t = TurnFor(tile, rotator);
        spot.place.rotation = t.angle;
        spot.orientation = t.orientation;
    };
    const auto at = [&](float x, float y) {
        spot.place.x = x;
        spot.place.y = y;
    };
    std::array<float, 2>& lastLineY = g.branchLastHorizontalYcoords;
    if (IsHorizontal(D)) {
        if (newDouble) {
            turn(PieceRotator(Positions::TOP, tile[0]));
            if (pHorizontal) { // across the line; it counts itself in the line's measure
                at(a + kLongAndShort * h, b);
                LineCheck(g, i, kTileShort, laid, &spot);
            } else { // beside the matching half of the climb's last tile
                at(a + kTileShort * h, b + kHalfShort * v);
            }
        } else {
            turn(PieceRotator(D == BranchDirection::LEFT ? Positions::RIGHT : Positions::LEFT, m));
            if (pHorizontal && !pDouble) {
                LineCheck(g, i, kTileLong, laid, nullptr);
                at(a + kTileLong * h, b);
            } else if (pHorizontal) { // after a double that began the line
                lastLineY[i] = b;
                at(a + kTileLong * h, b);
            } else if (pDouble) {
                LineCheck(g, i, kTileLong, laid, nullptr);
                at(a + kLongAndShort * h, b);
            } else { // the corner after a climb: beside its free half, or on its free end
                const float y1 = b + kHalfShort * v;
                if (std::fabs(y1 - lastLineY[i]) >= kRoom) {
                    at(a + kLongAndShort * h, y1);
                } else {
                    at(a + kHalfShort * h, b + kLongAndShort * v);
                }
                lastLineY[i] = spot.place.y;
            }
        }
    } else if (newDouble) {
        turn(PieceRotator(Positions::LEFT, tile[0]));
        if (pHorizontal) { // over the free half of the line's last tile
            at(a - kHalfShort * n, b + kTileShort * v);
        } else {
            at(a, b + kLongAndShort * v);
            RunCheck(g, i, spot.place.y);
        }
    } else {
        turn(PieceRotator(D == BranchDirection::DOWN ? Positions::TOP : Positions::BOT, m));
        if (pHorizontal && !pDouble) { // the climb's first tile, over the line's last half
            at(a - kHalfShort * n, b + kLongAndShort * v);
        } else if (pHorizontal) {
            at(a, b + kLongAndShort * v);
            RunCheck(g, i, spot.place.y);
        } else if (!pDouble) {
            at(a, b + kTileLong * v);
            RunCheck(g, i, spot.place.y);
        } else {
            at(a, b + kTileLong * v);
        }
    }
    ends[i] = newDouble ? tile[0] : (m == tile[0] ? tile[1] : tile[0]);
    return spot;
}

TileSpot SnakeLayout::Add(const TilePair& tile, Branch branch) {
    const std::size_t i = branch == Branch::LEFT ? 0 : 1;
    const TileSpot spot = LaySpot(geometry_, ends_, tile, branch, endTiles_[i], spots_);
    spots_.push_back(spot);
    const BranchEnd end{spot, tile[0] == tile[1]};
    if (branch == Branch::FIRST) {
        endTiles_ = {end, end};
    } else {
        endTiles_[i] = end;
    }
    return spot;
}

std::vector<TileSpot> LayOut(const std::vector<BoardTile>& board) {
    SnakeLayout layout;
    for (const BoardTile& b : board) {
        layout.Add(b.tile, b.branch);
    }
    return layout.spots();
}

std::vector<TilePlace> BoardPlaces(const std::vector<BoardTile>& board) {
    std::vector<TilePlace> places;
    for (const TileSpot& spot : LayOut(board)) {
        places.push_back(spot.place);
    }
    return places;
}
