/*
 * Turns laid boards into lines of text and back, so that a layout can be compared with a stored
 * one. SnakeLine writes each tile as an array of eight values, and ReadSnakeTable reads them by
 * position, so the two must change together. Tile i of a board belongs to spot i.
 */
#pragma once
// The snake layout's board tables: one JSON object a line, a board (its tiles in play order with
// their branches) and where the game laid each of its tiles.
#include "round/RoundState.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct SnakeSpot {
    float x = 0, y = 0, rotation = 0;
    DominoPieceOrientation orientation = DominoPieceOrientation::HORIZONTAL;
    BranchDirection direction = BranchDirection::LEFT;
    // The positions and turns are compared exactly, with no tolerance for rounding.
    bool operator==(const SnakeSpot&) const = default;
};

inline void PrintTo(const SnakeSpot& s, std::ostream* os) {
    // Indexed by the value of BranchDirection, so the order here must follow that enum.
    static const char* directions[] = {"LEFT", "UP", "RIGHT", "DOWN"};
    *os << "(" << s.x << ", " << s.y << ") turned " << s.rotation << ", "
        << (s.orientation == DominoPieceOrientation::HORIZONTAL ? "horizontal" : "vertical")
        << ", growing " << directions[static_cast<int>(s.direction)];
}

struct SnakeBoard {
    std::string name;
    std::vector<BoardTile> tiles;
    std::vector<SnakeSpot> spots; // one per tile
};

inline const char* SnakeBranchName(Branch b) {
    // Any branch other than FIRST and LEFT is written as RIGHT.
    return b == Branch::FIRST ? "FIRST" : b == Branch::LEFT ? "LEFT" : "RIGHT";
}

// Orientations and directions as letters: H or V; L, U, R or D.
constexpr char kOrientationLetters[] = "VH";
// A letter's place is the enum's value: R stands at 2, so value 2 is written as R and read back as
// 2. Reordering the letters would change what stored tables mean.
constexpr char kDirectionLetters[] = "LURD";

inline std::string SnakeLine(const SnakeBoard& board) {
    nlohmann::json tiles = nlohmann::json::array();
    for (std::size_t i = 0; i < board.tiles.size(); ++i) {
        const BoardTile& t = board.tiles[i];
        // at() throws when a board has fewer spots than tiles.
        const SnakeSpot& s = board.spots.at(i);
        tiles.push_back({t.tile[0], t.tile[1], SnakeBranchName(t.branch), s.x, s.y, s.rotation,
                         std::string(1, kOrientationLetters[static_cast<int>(s.orientation)]),
                         std::string(1, kDirectionLetters[static_cast<int>(s.direction)])});
    }
    return nlohmann::json{{"board", board.name}, {"tiles", tiles}}.dump();
}

template <class E> E Letter(const char* letters, const nlohmann::json& v) {
    // The reverse of the lookup in SnakeLine: "D" is found at 3 in "LURD" and becomes the
    // direction with value 3.
    return static_cast<E>(std::string(letters).find(v.get<std::string>()));
}

// Each line's board and spots; an unreadable file gives no boards.
inline std::vector<SnakeBoard> ReadSnakeTable(const std::string& path) {
    std::vector<SnakeBoard> boards;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        // Unlike a file that cannot be opened, which gives no lines, a line that is not JSON
        // throws here, a blank one included.
        const nlohmann::json entry = nlohmann::json::parse(line);
        SnakeBoard board{entry.at("board").get<std::string>(), {}, {}};
        for (const nlohmann::json& t : entry.at("tiles")) {
            const std::string branch = t.at(2).get<std::string>();
            board.tiles.push_back({{t.at(0).get<int32_t>(), t.at(1).get<int32_t>()},
                                   branch == "FIRST"  ? Branch::FIRST
                                   : branch == "LEFT" ? Branch::LEFT
                                                      : Branch::RIGHT});
            board.spots.push_back({t.at(3).get<float>(), t.at(4).get<float>(), t.at(5).get<float>(),
                                   Letter<DominoPieceOrientation>(kOrientationLetters, t.at(6)),
                                   Letter<BranchDirection>(kDirectionLetters, t.at(7))});
        }
        boards.push_back(std::move(board));
    }
    return boards;
}

} // namespace testing_support
