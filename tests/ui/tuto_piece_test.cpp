// The tutorial's example tiles: the theme's pictures and pip colours, applied the frame after
// a change, and face-down tiles.
#include "scenes/UiBuild.h"
#include "ui/TutoPiece.h"
#include "ui/UiFixture.h"

using ui_support::UiFixture;

namespace {

struct TileFixture : UiFixture {
    // The frame after the build lets the piece apply the current theme, so a theme meant to show
    // from the start has to be selected first.
    TutoPiece* Tile(TilePair values, bool reverse) {
        TutoPiece* piece = Build([&](engine::Node& root) -> TutoPiece& {
            return uibuild::TutoTile(root, &gm().look(), values, reverse, 100, {0, 0});
        });
        tw.Frames(1);
        return piece;
    }
    const std::string& Sprite(const TutoPiece& tile) {
        return tile.node().GetComponent<engine::Image>()->sprite;
    }
    // Colours of the lit spots of a half (none lit: an empty list).
    static std::vector<engine::Color> LitColours(const std::array<engine::Node*, 7>& spots) {
        // A spot is lit when its node is active, and the pip's picture is its first child. The
        // list's length thus checks the number of pips along with their colour.
        std::vector<engine::Color> colours;
        for (const engine::Node* spot : spots) {
            if (spot->activeSelf()) {
                colours.push_back(spot->child(0).GetComponent<engine::Image>()->color);
            }
        }
        return colours;
    }
    // Writes the manager's fields directly and notifies nobody, so a tile has to notice the change
    // by itself.
    void SelectTheme(int index) {
        gm().themes[static_cast<size_t>(index)].acquired = true;
        gm().themeIndex_ = index;
    }
};

struct ColourCase {
    int theme;
    int colourA; // index into colorDominoes, or -1 black, -2 white
    int colourB;
};

class PipColours : public TileFixture, public ::testing::WithParamInterface<ColourCase> {};

} // namespace

TEST_P(PipColours, FollowTheThemeRule) {
    const ColourCase c = GetParam();
    auto colour = [this](int code) {
        return code == -1   ? engine::Color::Black()
               : code == -2 ? engine::Color::White()
                            : gm().colorDominoes[static_cast<size_t>(code)];
    };
    SelectTheme(c.theme);
    TutoPiece& tile = *Tile({3, 5}, false);
    // The values 3 and 5 must light exactly 3 and 5 spots, each in its half's colour.
    EXPECT_EQ(LitColours(tile.pointsA), std::vector<engine::Color>(3, colour(c.colourA)));
    EXPECT_EQ(LitColours(tile.pointsB), std::vector<engine::Color>(5, colour(c.colourB)));
}

// Theme 2 is the one row where the halves differ, each coloured by its own value: 3 takes entry 2
// and 5 takes entry 4. The other rows use one colour for both halves.
INSTANTIATE_TEST_SUITE_P(Tiles, PipColours,
                         ::testing::Values(ColourCase{0, -1, -1}, ColourCase{2, 2, 4},
                                           ColourCase{5, -2, -2}, ColourCase{6, -2, -2},
                                           ColourCase{8, -1, -1}));

TEST_F(TileFixture, ATileTakesANewThemeOnTheNextFrame) {
    TutoPiece& tile = *Tile({6, 2}, false);
    EXPECT_EQ(Sprite(tile), gm().themes[0].piece);
    SelectTheme(6);
    // Still the old picture: no frame has run since the change.
    EXPECT_EQ(Sprite(tile), gm().themes[0].piece);
    tw.Frames(1);
    EXPECT_EQ(Sprite(tile), gm().themes[6].piece);
    EXPECT_EQ(LitColours(tile.pointsA), std::vector<engine::Color>(6, engine::Color::White()));
}

TEST_F(TileFixture, AFaceDownTileShowsTheBackAndNoPips) {
    SelectTheme(4);
    TutoPiece& tile = *Tile({3, 5}, true);
    EXPECT_EQ(Sprite(tile), gm().themes[4].backPiece);
    // The 3 and 5 passed in are replaced by zeros, so there is no spot left to light.
    EXPECT_EQ(tile.values_, (TilePair{0, 0}));
    EXPECT_TRUE(LitColours(tile.pointsA).empty());
    EXPECT_TRUE(LitColours(tile.pointsB).empty());
}
