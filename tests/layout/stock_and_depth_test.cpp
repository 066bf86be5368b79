// The stock window sized and placed from the board area.
#include "LayoutFixture.h"
#include "engine/Ui.h"
#include "layout/RemainingPiecesSizer.h"

using namespace engine;
using namespace layout_test;

using StockWindow = LayoutFixture;

TEST_F(StockWindow, TakesItsSizeAndPlaceFromTheBoardArea) {
    struct Case {
        float width, gridScale, height;
    };
    // Height: the grid's 410 / 760 of the width plus 200 for the title.
    const Case cases[] = {{760, 0.9f, 610}, {380, 0.45f, 405}, {1000, 900.0f / 760, 739.4737f}};
    for (const Case& c : cases) {
        Node& board = Sized(root, "board", {c.width, 900});
        board.rect().anchoredPosition = {50, -100};
        Node& holder = Sized(root, "holder", {500, 500});
        holder.rect().anchoredPosition = {-200, 300};
        holder.rect().SetUniformScale(0.5f); // world and local positions differ here
        Node& window = holder.AddChild("window");
        Node& grid = window.AddChild("grid");
        auto& sizer = window.AddComponent<RemainingPiecesSizer>();
        sizer.GLG = &grid.AddComponent<GridLayout>();
        sizer.piecesAreaRT = &board.rect();
        tw.Frames(1);

        EXPECT_NEAR(grid.rect().scale.x, c.gridScale, 1e-5f) << c.width;
        EXPECT_NEAR(grid.rect().scale.z, c.gridScale, 1e-5f) << c.width;
        ExpectNear(window.rect().sizeDelta, {c.width, c.height}, 1e-2f);
        ExpectNear(window.rect().WorldPosition().xy(), board.rect().WorldPosition().xy());
    }
}
