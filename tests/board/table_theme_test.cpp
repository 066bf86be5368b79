// The tiles of the table in the selected theme: every tile face up (hand, board, dragged and
// flying copies, the opponent's revealed hand) takes its face and pip colours, every tile face
// down (the opponent's hand, the stock) its back; from the deal on, and at once when the
// options window changes the theme, a purchase included. The classic theme looks as it always
// did.
#include "app/GameManager.h"
#include "board/DraggingPiece.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/OpponentsMovingPiece.h"
#include "board/Piece.h"
#include "board/PieceFaces.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/OptionsWindow.h"
#include "ui/QuestionWindow.h"
#include "ui/ThemeButton.h"
#include "ui/ThemeOffer.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::Deck;
using testing_support::GameWorld;
using GM = GameManager;

namespace {

const engine::Color kClassicInk{0.12f, 0.10f, 0.09f, 1};

struct Table {
    GameWorld gw;

    // A player who owns every theme and last chose `theme`.
    void Chosen(int theme) {
        gw.prefs.SetInt(GM::PP_gameLaunched________, 1);
        gw.prefs.SetString(GM::PP_acquiredThemes______, "111111111");
        gw.prefs.SetInt(GM::PP_theme_______________, theme);
    }
    Game& g() { return gw.game(); }
    const Theme& ThemeAt(int index) { return GM::Instance->themes[static_cast<size_t>(index)]; }

    template <class Tile> static std::vector<Tile*> TilesIn(engine::Node* container) {
        std::vector<Tile*> tiles;
        for (int i = 0; container != nullptr && i < container->childCount(); ++i) {
            if (Tile* tile = container->child(i).GetComponent<Tile>()) {
                tiles.push_back(tile);
            }
        }
        return tiles;
    }
    // The colour of each lit pip of a face; every pip of a half is printed in one ink.
    static void ExpectInk(const TileFace& face, const TilePair& values, int theme) {
        for (int half = 0; half < 2; ++half) {
            const auto& spots = half == 0 ? face.pointsA : face.pointsB;
            const int value = values[static_cast<size_t>(half)];
            engine::Color ink = GetDotColor(value, theme, &GM::Instance->look());
            if (ink == engine::Color::Black()) {
                ink = GM::Instance->themes[static_cast<size_t>(theme)].pipInk;
            }
            for (const engine::Node* spot : spots) {
                EXPECT_EQ(spot->GetComponent<engine::Image>()->color, ink)
                    << "theme " << theme << " value " << value;
            }
        }
    }
    void ExpectFaceUp(const TileFace& face, const TilePair& values, int theme) {
        ASSERT_NE(face.body, nullptr);
        EXPECT_EQ(face.body->sprite, ThemeAt(theme).piece);
        ExpectInk(face, values, theme);
    }
    // Every tile on the table, face up or face down, in `theme`.
    void ExpectTable(int theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        for (MyPiece* tile : TilesIn<MyPiece>(g().myPiecesContainer)) {
            SCOPED_TRACE("hand");
            ExpectFaceUp(tile->face, tile->values_, theme);
        }
        for (MyPiece* tile : TilesIn<MyPiece>(g().opponentsEndPiecesContainer)) {
            SCOPED_TRACE("the opponent's, for the end");
            ExpectFaceUp(tile->face, tile->values_, theme);
        }
        for (Piece* tile : TilesIn<Piece>(g().piecesContainer)) {
            SCOPED_TRACE("board");
            ExpectFaceUp(tile->face, tile->values_, theme);
        }
        const auto hidden = TilesIn<OponentsPiece>(g().opponentsPiecesContainer);
        const auto stock = TilesIn<RemainingPiece>(g().remainingPieceContainer);
        ASSERT_FALSE(hidden.empty());
        ASSERT_FALSE(stock.empty());
        for (OponentsPiece* tile : hidden) {
            EXPECT_EQ(tile->back->sprite, ThemeAt(theme).backPiece);
        }
        for (RemainingPiece* tile : stock) {
            EXPECT_EQ(tile->pieceImage->sprite, ThemeAt(theme).backPiece);
        }
    }
    // The options window's theme panel, shown.
    OptionsWindow& ThemePanel() {
        g().windows().PressOptionsButton();
        gw.Frames(15);
        OptionsWindow& options = *g().optionsWindow;
        options.PressChangeThemeButton();
        gw.Frames(15);
        return options;
    }
    void TapTheme(OptionsWindow& options, int index) {
        engine::Node& button = options.themeButtonsContainer->node().child(index);
        gw.Tap(button.rect().WorldPosition().xy());
    }
    int HandIndexOf(const TilePair& tile) {
        const auto hand = gw.PlayerHand();
        for (size_t i = 0; i < hand.size(); ++i) {
            if (hand[i] == tile) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

struct TableTheme : ::testing::Test, Table {};

TEST_F(TableTheme, TheDealLaysEveryTileInTheChosenTheme) {
    for (const int theme : {5, 2, 8}) {
        Table fresh;
        fresh.Chosen(theme);
        fresh.gw.bytes.Push(testing_support::BytesForDeck(Deck({{6, 6}}, {})));
        fresh.gw.Start();
        fresh.gw.Frames(1);
        fresh.ExpectTable(theme);
    }
}

TEST_F(TableTheme, TheClassicThemeKeepsTheIvoryTilesAndTheirWarmInk) {
    gw.StartPlayerFirst();
    ExpectTable(0);
    const MyPiece& tile = gw.HandTile(0);
    EXPECT_EQ(ThemeAt(0).pipInk, kClassicInk);
    EXPECT_EQ(tile.face.pointsA[0]->GetComponent<engine::Image>()->color, kClassicInk);
    // The classic theme's art is the ivory tile the table always showed.
    EXPECT_EQ(ThemeAt(0).piece, "svg/theme_0_face.svg");
    EXPECT_EQ(ThemeAt(0).backPiece, "svg/theme_0_back.svg");
}

TEST_F(TableTheme, TheOptionsWindowRethemesTheWholeTableAtOnceAPurchaseOnceBought) {
    gw.prefs.SetInt(GM::PP_gameLaunched________, 1);
    gw.prefs.SetString(GM::PP_acquiredThemes______, "100000100");
    gw.StartPlayerFirst();
    gw.Tap(gw.HandTilePoint(0)); // 6-6 opens the board
    ASSERT_TRUE(gw.RunUntil([&] { return gw.BoardTiles() == std::vector<TilePair>{{6, 6}}; }, 60));
    ExpectTable(0);

    OptionsWindow& options = ThemePanel();
    TapTheme(options, 6); // owned: at once
    ExpectTable(6);

    GM::Instance->diamonds_ = 10;
    TapTheme(options, 2); // on offer: nothing changes before the answer
    ASSERT_TRUE(options.themeOffer->IsAsking());
    ExpectTable(6);
    gw.Frames(15);
    gw.Tap(options.themeOffer->node().FindDescendant("ConfirmButton")->rect().WorldPosition().xy());
    EXPECT_EQ(GM::Instance->themeIndex_, 2);
    ExpectTable(2);
    EXPECT_EQ(gw.prefs.GetInt(GM::PP_theme_______________, -1), 2);
}

TEST_F(TableTheme, DraggedAndFlyingCopiesAndTheRevealedHandShowTheThemeToo) {
    Chosen(7);
    gw.bytes.Push(testing_support::BytesForDeck(Deck({{0, 1}}, {{6, 6}, {5, 6}})));
    gw.Start();
    // The opponent opens: its tile rises face up in the theme.
    ASSERT_TRUE(gw.RunUntil(
        [&] { return !TilesIn<OpponentsMovingPiece>(g().opponentsMovingPieceContainer).empty(); },
        120));
    OpponentsMovingPiece& flying =
        *TilesIn<OpponentsMovingPiece>(g().opponentsMovingPieceContainer)[0];
    ExpectFaceUp(flying.face, flying.values_, 7);
    ASSERT_TRUE(gw.RunUntil([&] { return g().isInteractable(); }, 240));

    const int fits = HandIndexOf({0, 6});
    ASSERT_GE(fits, 0);
    gw.Press(gw.HandTilePoint(fits)); // a press lifts a copy of the tile
    gw.Frames(2);
    const auto dragged = TilesIn<DraggingPiece>(g().draggingPieceContainer);
    ASSERT_EQ(dragged.size(), 1u);
    ExpectFaceUp(dragged[0]->face, dragged[0]->values_, 7);
    gw.Release(gw.HandTilePoint(fits));
    gw.Frames(30);
    ExpectTable(7); // the opponent's revealed copies among them
}

// Picture mode keeps its animals, on the theme's tile.
TEST_F(TableTheme, PicturesLieOnTheThemesTile) {
    Chosen(6);
    gw.bytes.Push(testing_support::BytesForDeck(Deck({{6, 6}}, {})));
    gw.Start(true);
    gw.Frames(1);
    const MyPiece& tile = gw.HandTile(0);
    EXPECT_EQ(tile.face.body->sprite, ThemeAt(6).piece);
    EXPECT_TRUE(tile.face.imageTop->node().activeSelf());
    EXPECT_EQ(tile.face.imageTop->sprite, GM::Instance->animalImages[6]);
    EXPECT_FALSE(tile.face.pointA->activeSelf());
}

} // namespace
