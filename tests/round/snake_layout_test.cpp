// The snake layout as a pure function, against where the game lays tiles: the board tables
// written from the game scene's own layout (boards of every shape), and every play of the
// recorded traces, each tile's place, turn, orientation and direction exactly; the tables reach
// every placement case of the layout.
#include "round/BoardLayout.h"
#include "support/SnakeTable.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

using testing_support::SnakeBoard;
using testing_support::SnakeSpot;

namespace {

SnakeSpot Seen(const TileSpot& s) {
    return {s.place.x, s.place.y, s.place.rotation, s.orientation, s.direction};
}

TEST(SnakeLayout, LaysEveryTableBoardAsTheGameDid) {
    const std::vector<SnakeBoard> table = testing_support::ReadSnakeTable(DOMINOES_SNAKE_TABLE);
    ASSERT_GT(table.size(), 100u);
    for (const SnakeBoard& board : table) {
        const std::vector<TileSpot> spots = LayOut(board.tiles);
        ASSERT_EQ(spots.size(), board.spots.size()) << board.name;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            ASSERT_EQ(Seen(spots[i]), board.spots[i]) << board.name << ", tile " << i;
        }
        const std::vector<TilePlace> places = BoardPlaces(board.tiles);
        ASSERT_EQ(places.size(), spots.size());
        EXPECT_EQ(places.back(), spots.back().place) << board.name;
    }
}

// Which of the layout's cases placed each tile, told from the table alone: the branch's
// direction, whether the tile and the one before it on its branch are doubles and how that one
// lies; a corner after a climb is told apart by how far out it reaches.
std::set<std::string> CasesIn(const SnakeBoard& board) {
    std::set<std::string> cases;
    std::array<std::size_t, 2> end{0, 0};
    for (std::size_t i = 1; i < board.tiles.size(); ++i) {
        const std::size_t b = board.tiles[i].branch == Branch::LEFT ? 0 : 1;
        const SnakeSpot& p = board.spots[end[b]];
        const SnakeSpot& s = board.spots[i];
        const TilePair& tile = board.tiles[i].tile;
        const TilePair& before = board.tiles[end[b]].tile;
        const bool along =
            s.direction == BranchDirection::LEFT || s.direction == BranchDirection::RIGHT;
        std::string name =
            std::string(along ? "line" : "climb") + (tile[0] == tile[1] ? ", double" : "") +
            " after a " +
            (p.orientation == DominoPieceOrientation::HORIZONTAL ? "lying" : "standing") +
            (before[0] == before[1] ? " double" : " tile");
        if (along && tile[0] != tile[1] && p.orientation == DominoPieceOrientation::VERTICAL &&
            before[0] != before[1]) {
            name += std::abs(s.x - p.x) == 150 ? " (beside it)" : " (on its end)";
        }
        cases.insert(name);
        end[b] = i;
    }
    return cases;
}

TEST(SnakeLayout, TheTablesReachEveryCase) {
    std::set<std::string> seen;
    bool firstDouble = false, bothBranches = false, longBranch = false;
    for (const SnakeBoard& board : testing_support::ReadSnakeTable(DOMINOES_SNAKE_TABLE)) {
        const std::set<std::string> cases = CasesIn(board);
        seen.insert(cases.begin(), cases.end());
        firstDouble |= board.tiles[0].tile[0] == board.tiles[0].tile[1];
        std::array<int, 2> count{};
        for (const BoardTile& t : board.tiles) {
            count[t.branch == Branch::LEFT ? 0 : 1] += t.branch == Branch::FIRST ? 0 : 1;
        }
        bothBranches |= count[0] > 8 && count[1] > 8;
        longBranch |= count[0] > 20 || count[1] > 20;
    }
    // Six cases along a line and six along a climb. (A corner after a climb always lies beside
    // the climb's last tile: a climb turns only at a tile 250 or more from its line, so the
    // tile's free half is further still. The other corner is laid by hand below.)
    EXPECT_EQ(seen, (std::set<std::string>{
                        "line, double after a lying tile",
                        "line, double after a standing tile",
                        "line after a lying tile",
                        "line after a lying double",
                        "line after a standing double",
                        "line after a standing tile (beside it)",
                        "climb, double after a lying tile",
                        "climb, double after a standing tile",
                        "climb after a lying tile",
                        "climb after a lying double",
                        "climb after a standing tile",
                        "climb after a standing double",
                    }));
    EXPECT_TRUE(firstDouble);
    EXPECT_TRUE(bothBranches);
    EXPECT_TRUE(longBranch);
}

// The recorded traces: each play event says where the game laid the tile.
TEST(SnakeLayout, LaysEveryRecordedPlayWhereTheGameDid) {
    int plays = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DOMINOES_TRACES)) {
        std::ifstream file(entry.path());
        std::vector<BoardTile> board;
        int line = 0;
        for (std::string text; std::getline(file, text);) {
            ++line;
            const nlohmann::json e = nlohmann::json::parse(text);
            if (e.at("event") == "round_start") {
                board.clear();
            }
            if (e.at("event") != "play") {
                continue;
            }
            const std::string branch = e.at("branch");
            board.push_back({{e.at("tile").at(0), e.at("tile").at(1)},
                             branch == "FIRST"  ? Branch::FIRST
                             : branch == "LEFT" ? Branch::LEFT
                                                : Branch::RIGHT});
            const TileSpot spot = LayOut(board).back();
            const SnakeSpot traced{e.at("x"), e.at("y"), e.at("rotation"),
                                   e.at("orientation") == "HORIZONTAL"
                                       ? DominoPieceOrientation::HORIZONTAL
                                       : DominoPieceOrientation::VERTICAL,
                                   spot.direction};
            ASSERT_EQ(Seen(spot), traced) << entry.path().filename() << ", line " << line;
            ++plays;
        }
    }
    EXPECT_GT(plays, 500);
}

// A corner near its branch's last line rests on the climb's free end, reaching out along the
// new line: laid on a geometry set by hand, as no board grown by the rules reaches it.
TEST(SnakeLayout, ACornerNearTheLastLineRestsOnTheClimbsEnd) {
    SnakeGeometry g;
    g.isFirstLineFilled = true;
    g.branchDirections = {BranchDirection::RIGHT, BranchDirection::LEFT};
    g.branchLastHorizontalYcoords = {300, -300};
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}}) {
        const float v = i == 0 ? 1.0f : -1.0f;
        Ends ends{2, 2};
        const BranchEnd climb{{{-850, 350 * v, 0}, DominoPieceOrientation::VERTICAL}, false};
        const TileSpot spot =
            LaySpot(g, ends, {2, 5}, i == 0 ? Branch::LEFT : Branch::RIGHT, climb, {});
        const float h = i == 0 ? 1.0f : -1.0f;
        EXPECT_EQ(spot.place, (TilePlace{-850 + 50 * h, 500 * v, i == 0 ? 90.0f : -90.0f}));
        EXPECT_EQ(spot.orientation, DominoPieceOrientation::HORIZONTAL);
        EXPECT_FLOAT_EQ(g.branchLastHorizontalYcoords[i], 500 * v) << "the new line's height";
        EXPECT_EQ(ends[i], 5);
    }
}

} // namespace
