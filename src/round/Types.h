#pragma once
// The round engine's shared vocabulary: tile pairs, the enumerations and the snake's geometry
// the board layout needs (BoardLayout.h).
#include <array>
#include <cstdint>
#include <vector>

using TilePair = std::array<int32_t, 2>; // index 0 the A half, index 1 the B half

enum class Player : int32_t { PLAYER = 0, IA = 1 };
enum class ForWho : int32_t { CLOSE = 0, PLAYER = 1, IA = 2 };
enum class DominoeAction : int32_t { NOTHING = 0, PLAYER_TURN = 1, IA_TURN = 2, END_ROUND = 3 };
enum class Branch : int32_t { NONE = 0, FIRST = 1, LEFT = 2, RIGHT = 3, BOTH = 4 };
enum class BranchDirection : int32_t { LEFT = 0, UP = 1, RIGHT = 2, DOWN = 3 };
enum class DominoPieceOrientation : int32_t { VERTICAL = 0, HORIZONTAL = 1 };
enum class Positions : int32_t { LEFT = 0, TOP = 1, RIGHT = 2, BOT = 3 };
// The rule sets: the Draw game, the Block game and All Fives (FivesScore.h).
enum class GameMode : int32_t { CLASSIC = 0, BLOCKED = 1, FIVES = 2 };

// Where the double snake stands, branch by branch (index 0 the left branch, 1 the right): what
// the layout (BoardLayout.h) needs besides the end tiles to lay the next tile.
struct SnakeGeometry {
    std::array<BranchDirection, 2> branchDirections{BranchDirection::LEFT, BranchDirection::RIGHT};
    std::array<BranchDirection, 2> branchNextDirections{BranchDirection::RIGHT,
                                                        BranchDirection::LEFT};
    std::array<float, 2> branchLastHorizontalYcoords{0, 0};
    bool isFirstLineFilled = false;
    std::array<float, 2> branchLineOccupations{0, 0};
    bool operator==(const SnakeGeometry&) const = default;
};

class PieceRotator {
public:
    PieceRotator(Positions pos, int32_t val) : position(pos), value(val) {}
    Positions position;
    int32_t value;
};

class PieceInfo {
public:
    PieceInfo(DominoPieceOrientation orientation, int32_t valueA, int32_t valueB)
        : orientation_(orientation), values_{valueA, valueB} {}
    DominoPieceOrientation orientation_;
    TilePair values_;
};
