// The pip table, the face refresh in both modes and the theme's spot colours.
#include "app/GameManager.h"
#include "board/Piece.h"
#include "board/PieceFaces.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

// Checks how a tile's two values become visible: as lit spots, as pictures and in what colour. The
// table cases compare all seven entries at once, so a spot lit by mistake fails as surely as a
// missing one. The other tests each start a GameWorld of their own; where a test passes a bool to
// the start, it picks pictures (true) or pips (false), and the test then creates a board tile and
// reads its nodes.
struct PipCase {
    int value;
    std::vector<int> lit;
};

class PipTableTest : public ::testing::TestWithParam<PipCase> {};

TEST_P(PipTableTest, LightsTheSpotsOfTheValue) {
    // Starts all dark, so only listed spots are expected lit: for 3, entries 0, 3 and 6 are true
    // and 1, 2, 4 and 5 stay false.
    std::array<bool, 7> expected{};
    for (int s : GetParam().lit) {
        expected[static_cast<std::size_t>(s)] = true;
    }
    EXPECT_EQ(GetValuePointsSettings(GetParam().value), expected);
}

// 7 and -1 lie just outside the pip values and must light nothing, like 0.
INSTANTIATE_TEST_SUITE_P(Values, PipTableTest,
                         ::testing::Values(PipCase{0, {}}, PipCase{1, {3}}, PipCase{2, {0, 6}},
                                           PipCase{3, {0, 3, 6}}, PipCase{4, {0, 1, 5, 6}},
                                           PipCase{5, {0, 1, 3, 5, 6}},
                                           PipCase{6, {0, 1, 2, 4, 5, 6}}, PipCase{7, {}},
                                           PipCase{-1, {}}));

// Indices come out in ascending order, so the lists can be compared directly. It reads each spot's
// own switch, which stays on even under a hidden parent.
std::vector<int> Shown(const std::array<engine::Node*, 7>& spots) {
    std::vector<int> out;
    for (int k = 0; k < 7; ++k) {
        if (spots[static_cast<std::size_t>(k)]->activeSelf()) {
            out.push_back(k);
        }
    }
    return out;
}

TEST(Faces, PipsModeShowsTheSpotsOfEachHalf) {
    GameWorld gw;
    gw.StartPlayerFirst(false);
    Piece& tile = gw.game().board().CreateBoardTile({1, 6});
    EXPECT_EQ(Shown(tile.face.pointsA), (std::vector<int>{3}));
    EXPECT_EQ(Shown(tile.face.pointsB), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_TRUE(tile.face.pointA->activeSelf());
    EXPECT_FALSE(tile.face.imageTop->node().activeSelf());
    Piece& blank = gw.game().board().CreateBoardTile({0, 0});
    EXPECT_TRUE(Shown(blank.face.pointsA).empty());
    EXPECT_TRUE(Shown(blank.face.pointsB).empty());
}

TEST(Faces, PictureModeShowsTheAnimalOfEachValueAndNoSpots) {
    GameWorld gw;
    gw.StartPlayerFirst(true);
    Piece& tile = gw.game().board().CreateBoardTile({0, 0});
    const auto& pictures = GameManager::Instance->animalImages;
    EXPECT_EQ(tile.face.imageTop->sprite, pictures[0]);
    EXPECT_EQ(tile.face.imageBottom->sprite, pictures[0]);
    EXPECT_TRUE(tile.face.imageTop->node().activeSelf());
    // The hierarchy check holds whether the half itself or a node above it is switched off.
    EXPECT_FALSE(tile.face.pointA->activeInHierarchy());
    EXPECT_FALSE(tile.face.pointB->activeInHierarchy());
}

TEST(Faces, TheDotColourFollowsTheTheme) {
    GameWorld gw;
    gw.StartPlayerFirst();
    GameManager& gm = *GameManager::Instance;
    struct Case {
        int theme, value;
        engine::Color colour;
    };
    for (const Case& c : {Case{2, 3, gm.colorDominoes[2]}, Case{2, 0, engine::Color::Black()},
                          Case{6, 3, engine::Color::White()}, Case{9, 3, engine::Color::Black()},
                          Case{0, 5, engine::Color::Black()}, Case{5, 1, engine::Color::White()}}) {
        // The theme is written before look() is called, so each case is judged with its own theme.
        gm.themeIndex_ = c.theme;
        EXPECT_EQ(GetDotColor(c.value, &gm.look()), c.colour)
            << "theme " << c.theme << " value " << c.value;
    }
}

} // namespace

namespace {

TEST(Faces, APipsHighlightKeepsItsAngleOnScreenOnATurnedTile) {
    GameWorld gw;
    gw.StartPlayerFirst(false);
    Piece& tile = gw.game().board().CreateBoardTile({6, 6});
    tile.rect().rotation = -90;
    gw.Frames(2);
    const engine::Node* shine = tile.face.pointsA[0]->FindChild("Shine");
    ASSERT_NE(shine, nullptr);
    // A highlight that simply turned with the tile would change its world angle by -90; the two
    // frames above give it time to be set upright again.
    EXPECT_NEAR(shine->rect().WorldRotation(), 45.0f, 1e-4);
}

} // namespace
