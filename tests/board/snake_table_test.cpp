// The board tables of the snake layout, laid through the game scene's board: every tile of every
// board must lie where the table says (place, rotation, orientation and the branch's direction).
// The tables were written by this test from the game's own layout (set
// DOMINOES_WRITE_SNAKE_TABLE to a path to write them again): boards of every shape, a long left
// or right branch, both branches in turn or at random, doubles played first where they fit, and
// a double as the first tile.
#include "board/Piece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "support/SnakeTable.h"
#include "table/Game.h"
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using testing_support::GameWorld;
using testing_support::SnakeBoard;

namespace {

// How a generated board picks its next tile among those that fit.
enum class Shape { LEFT_ONLY, RIGHT_ONLY, ALTERNATE, RANDOM, DOUBLES_FIRST };

struct Recipe {
    const char* name;
    Shape shape;
    bool firstDouble;
    bool flipped; // some pairs with the higher value as their A half
};

constexpr Recipe kRecipes[] = {
    {"left", Shape::LEFT_ONLY, false, false},
    {"right", Shape::RIGHT_ONLY, false, true},
    {"alternate", Shape::ALTERNATE, false, false},
    {"random", Shape::RANDOM, false, true},
    {"doubles", Shape::DOUBLES_FIRST, false, false},
    {"double-first", Shape::RANDOM, true, false},
    {"double-left", Shape::LEFT_ONLY, true, true},
    {"double-doubles", Shape::DOUBLES_FIRST, true, true},
};
constexpr int kBoardsPerRecipe = 16;

// A chain laid from the whole set until no tile fits, the recipe deciding which tile and end.
std::vector<BoardTile> MakeBoard(const Recipe& recipe, engine::IntRandom& random) {
    std::vector<TilePair> pool(kDoubleSixSet.begin(), kDoubleSixSet.end());
    const auto take = [&](std::size_t i) {
        TilePair t = pool[i];
        pool.erase(pool.begin() + static_cast<long>(i));
        if (recipe.flipped && random.Range(0, 3) == 0) {
            std::swap(t[0], t[1]);
        }
        return t;
    };
    auto first = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
    if (recipe.firstDouble) {
        const auto n = static_cast<std::size_t>(random.Range(0, 7));
        first = n * 7 - n * (n - 1) / 2; // the n-th double of the generated set
    }
    std::vector<BoardTile> board{{take(first), Branch::FIRST}};
    Ends ends{board[0].tile[0], board[0].tile[1]};
    struct Option {
        std::size_t index;
        Branch end;
    };
    const auto only = [](std::vector<Option> options, auto keep) {
        std::vector<Option> kept;
        std::copy_if(options.begin(), options.end(), std::back_inserter(kept), keep);
        return kept.empty() ? options : kept;
    };
    for (int turn = 0;; ++turn) {
        std::vector<Option> options;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const Branch where = WhereFits(ends, pool[i]);
            for (const Branch end : {Branch::LEFT, Branch::RIGHT}) {
                const bool oneEnd = (recipe.shape == Shape::LEFT_ONLY && end != Branch::LEFT) ||
                                    (recipe.shape == Shape::RIGHT_ONLY && end != Branch::RIGHT);
                if (!oneEnd && (where == end || where == Branch::BOTH)) {
                    options.push_back({i, end});
                }
            }
        }
        if (recipe.shape == Shape::ALTERNATE) {
            const Branch wanted = turn % 2 == 0 ? Branch::LEFT : Branch::RIGHT;
            options = only(options, [&](const Option& o) { return o.end == wanted; });
        } else if (recipe.shape == Shape::DOUBLES_FIRST) {
            options = only(options,
                           [&](const Option& o) { return pool[o.index][0] == pool[o.index][1]; });
        }
        if (options.empty()) {
            return board;
        }
        const Option pick =
            options[static_cast<std::size_t>(random.Range(0, static_cast<int>(options.size())))];
        const TilePair tile = take(pick.index);
        int32_t& end = ends[pick.end == Branch::LEFT ? 0 : 1];
        end = OpenValueAfter(end, tile);
        board.push_back({tile, pick.end});
    }
}

struct SceneBoard : ::testing::Test {
    GameWorld gw;
    void SetUp() override {
        gw.bytes.Push(testing_support::BytesForDeck(testing_support::Deck({{6, 6}}, {})));
        gw.Start();
        gw.Frames(1);
    }
    // Lays the board through the game's own layout and reads back where each tile went.
    SnakeBoard Lay(const std::string& name, const std::vector<BoardTile>& tiles) {
        Game& g = gw.game();
        g.saves().ClearBoard();
        SnakeBoard laid{name, tiles, {}};
        for (const BoardTile& b : tiles) {
            const Piece& p = g.saves().LayTile(b.tile, b.branch);
            const engine::Vec3 at = p.rect().LocalPosition();
            laid.spots.push_back({at.x, at.y, p.rect().rotation, p.orientation_, p.direction_});
        }
        return laid;
    }
};

TEST_F(SceneBoard, LaysEveryTableBoardWhereTheTableSays) {
    if (const char* out = std::getenv("DOMINOES_WRITE_SNAKE_TABLE")) {
        std::ofstream file(out, std::ios::binary);
        engine::IntRandom random(20260101);
        for (const Recipe& recipe : kRecipes) {
            for (int n = 0; n < kBoardsPerRecipe; ++n) {
                const std::string name = std::string(recipe.name) + "-" + std::to_string(n);
                file << testing_support::SnakeLine(Lay(name, MakeBoard(recipe, random))) << "\n";
            }
        }
        ASSERT_TRUE(file.good()) << out;
    }
    const std::vector<SnakeBoard> table = testing_support::ReadSnakeTable(DOMINOES_SNAKE_TABLE);
    ASSERT_EQ(table.size(), std::size(kRecipes) * kBoardsPerRecipe);
    for (const SnakeBoard& want : table) {
        const SnakeBoard laid = Lay(want.name, want.tiles);
        for (std::size_t i = 0; i < want.spots.size(); ++i) {
            ASSERT_EQ(laid.spots[i], want.spots[i]) << want.name << ", tile " << i;
        }
    }
}

} // namespace
