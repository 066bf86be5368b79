#pragma once
// The double snake as a pure function: from the board (its tiles in play order, each with its
// branch) to where each tile lies and how it is turned. Board units, y upward, the first tile's
// centre at the origin. The first line grows both ways from the first tile; once it is full, the
// left branch climbs and the right one descends, runs a short way, turns back the other way,
// fills that line, and so on. Doubles lie across their line; every other tile lies along it with
// its matching half towards the tile before.
#include "round/RoundState.h"
#include "round/Types.h"
#include <array>
#include <span>
#include <vector>

constexpr float kTileLong = 200;    // a tile's long side
constexpr float kTileShort = 100;   // its short side
constexpr float kLineLength = 1000; // what a line may reach before it turns

struct TilePlace {
    float x = 0, y = 0; // the tile's centre
    float rotation = 0; // degrees, counter-clockwise; 0 is upright with the A half on top
    bool operator==(const TilePlace&) const = default;
};

struct TileSpot {
    TilePlace place;
    DominoPieceOrientation orientation = DominoPieceOrientation::HORIZONTAL;
    // Where the branch grew as the tile joined it (the placement marks read it); LEFT for the
    // first tile.
    BranchDirection direction = BranchDirection::LEFT;
    bool operator==(const TileSpot&) const = default;
};

// The turn that shows the half with `rotator.value` towards `rotator.position` (a value on
// neither half leaves the tile upright, oriented as the side asks).
struct TileTurn {
    float angle = 0;
    DominoPieceOrientation orientation = DominoPieceOrientation::VERTICAL;
};
TileTurn TurnFor(const TilePair& tile, const PieceRotator& rotator);

// The tile a new one is laid against: the last tile of its branch, or the first tile while the
// branch is empty.
struct BranchEnd {
    TileSpot spot;
    bool isDouble = false;
};

// One tile laid on `branch` (FIRST, or LEFT or RIGHT on an end it fits; any other value is the
// right branch): its spot, with the geometry and the ends moved on. `previous` is the branch's
// end tile (unused for the first tile); `laid` are the tiles already on the board, which the
// first line measures itself by until it turns.
TileSpot LaySpot(SnakeGeometry& geometry, Ends& ends, const TilePair& tile, Branch branch,
                 const BranchEnd& previous, std::span<const TileSpot> laid);

// A board's layout as it grows, one tile after the other.
class SnakeLayout {
public:
    TileSpot Add(const TilePair& tile, Branch branch);
    const std::vector<TileSpot>& spots() const { return spots_; }
    const SnakeGeometry& geometry() const { return geometry_; }

private:
    SnakeGeometry geometry_;
    Ends ends_{-1, -1};
    std::vector<TileSpot> spots_;
    std::array<BranchEnd, 2> endTiles_{};
};

// Every tile's spot, in play order.
std::vector<TileSpot> LayOut(const std::vector<BoardTile>& board);
// Their places alone, as the saved match keeps them.
std::vector<TilePlace> BoardPlaces(const std::vector<BoardTile>& board);
