/*
 * Builds the node trees of domino tiles for the board, the hands, the stock and tiles on the move.
 * Each public function only captures the look pointer and returns a lambda; nodes appear when that
 * lambda is called with a parent. Tiles that show their front go through Face, which hangs two
 * halves of pips and pictures on the node and returns pointers to them for the tile's component.
 * The opponent's and stock tiles get a back picture and no face. The captured pointer is bare, so
 * the look must stay alive while a template can still be called.
 */
#include "scenes/GameTemplates.h"
#include "board/DraggingPiece.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/OpponentsMovingPiece.h"
#include "board/Piece.h"
#include "board/PointShine.h"
#include "board/RemainingPiece.h"
#include "table/Game.h"

using namespace engine;

namespace {

// Pip ink of the classic ivory face; the selected theme gives each tile its own.
const Color kPipInk{0.12f, 0.10f, 0.09f, 1};
// A pip's width and height, in the units of the 100 x 100 half.
constexpr float kPip = 20;
// Spot centres inside a 100 x 100 half, from its top-left corner: 0 1 / 2 3 4 / 5 6.
constexpr float kSpots[7][2] = {{28, 28}, {72, 28}, {28, 50}, {50, 50},
                                {72, 50}, {28, 72}, {72, 72}};

Node& Child(Node& parent, const char* name, Vec2 size, Vec2 at = {0, 0}) {
    Node& n = parent.AddChild(name);
    n.rect().sizeDelta = size;
    n.rect().anchoredPosition = at;
    return n;
}

Image& Picture(Node& n, const char* sprite, Color color = Color::White()) {
    Image& image = n.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    // Keeps decoration from catching the pointer; the hand and stock tiles add their Image
    // directly instead.
    image.raycastTarget = false;
    return image;
}

// A round pip with its highlight. The highlight turns about the pip's centre (its pivot sits
// below the picture), so it keeps one angle on screen however the tile lies.
Node& Pip(Node& half, int k) {
    // Turns a top-left, y-down spot into an offset from the half's centre with y up: spot 0 at
    // (28, 28) becomes (-22, 22).
    const Vec2 at{kSpots[k][0] - 50, 50 - kSpots[k][1]};
    Node& pip = Child(half, "Pip", {kPip, kPip}, at);
    Picture(pip, "svg/pip.svg", kPipInk);
    Node& shine = Child(pip, "Shine", {kPip * 0.5f, kPip * 0.5f});
    // The pivot at 0.14 of the height lies on the pip's centre, so the 10-unit shine sits 3.6
    // above it.
    shine.rect().pivot = {0.5f, 0.5f - 0.36f};
    Picture(shine, "svg/pip_shine.svg");
    shine.AddComponent<PointShine>();
    return pip;
}

// One half: the spot holder with seven pips and the picture of picture mode.
void Half(Node& tile, const char* name, bool top, std::array<Node*, 7>& spots, Node*& holder,
          Image*& picture) {
    // The halves' centres lie 50 above and below the tile's, so together they cover 100 x 200.
    Node& h = Child(tile, name, {100, 100}, {0, top ? 50.0f : -50.0f});
    // No tile value is known here, so all seven are built, indexed as in kSpots.
    for (int k = 0; k < 7; ++k) {
        spots[static_cast<std::size_t>(k)] = &Pip(h, k);
    }
    holder = &h;
    // A sibling of the pip holder, not its child, so either can be hidden or faded without the
    // other.
    Node& p = Child(tile, top ? "PictureA" : "PictureB", {78, 78}, {0, top ? 50.0f : -50.0f});
    picture = &Picture(p, "");
    picture->preserveAspect = true;
    p.SetActive(false);
}

// The pointers in the result belong to nodes under the tile and are good only while it lives.
TileFace Face(Node& tile, Image& body) {
    TileFace face;
    face.body = &body;
    Half(tile, "PointsA", true, face.pointsA, face.pointA, face.imageTop);
    Half(tile, "PointsB", false, face.pointsB, face.pointB, face.imageBottom);
    return face;
}

Node& TileNode(Node& parent, const char* name) {
    Node& n = parent.AddChild(name);
    n.rect().sizeDelta = {Game::PIECE_SHORT, Game::PIECE_LONG};
    n.rect().pivot = {0.5f, 0.5f};
    return n;
}

} // namespace

Template BoardTileTemplate(const TableLook* look) {
    // The return type has to be spelled out: deduced, it would be a Node by value.
    return [look](Node& parent) -> Node& {
        Node& n = TileNode(parent, "BoardTile");
        n.AddComponent<FadeGroup>();
        Image& body = Picture(n, "svg/tile_face.svg");
        Piece& piece = n.AddComponent<Piece>();
        piece.image = &body;
        piece.look = look;
        piece.face = Face(n, body);
        return n;
    };
}

Template DraggingTileTemplate(const TableLook* look) {
    return [look](Node& parent) -> Node& {
        Node& n = TileNode(parent, "DraggedTile");
        Image& body = Picture(n, "svg/tile_face.svg");
        DraggingPiece& copy = n.AddComponent<DraggingPiece>();
        copy.look = look;
        copy.face = Face(n, body);
        return n;
    };
}

Template MovingTileTemplate(const TableLook* look) {
    return [look](Node& parent) -> Node& {
        Node& n = TileNode(parent, "FlyingTile");
        Image& body = Picture(n, "svg/tile_face.svg");
        OpponentsMovingPiece& flying = n.AddComponent<OpponentsMovingPiece>();
        flying.look = look;
        flying.face = Face(n, body);
        return n;
    };
}

Template HandTileTemplate(const TableLook* look) {
    return [look](Node& parent) -> Node& {
        Node& n = TileNode(parent, "HandTile");
        FadeGroup& group = n.AddComponent<FadeGroup>();
        Image& body = n.AddComponent<Image>();
        body.sprite = "svg/tile_face.svg";
        MyPiece& piece = n.AddComponent<MyPiece>();
        piece.CG = &group;
        piece.image = &body;
        piece.look = look;
        piece.face = Face(n, body);
        // Must follow Face, which fills in pointA and pointB.
        piece.pointsA_CG = &piece.face.pointA->AddComponent<FadeGroup>();
        piece.pointsB_CG = &piece.face.pointB->AddComponent<FadeGroup>();
        Node& slot = Child(n, "Slot", {Game::PIECE_SHORT, Game::PIECE_LONG});
        Picture(slot, "svg/tile_slot.svg");
        slot.SetActive(false);
        piece.noPieceObj = &slot;
        piece.clickTime = kTapTime;
        // Stores only the recipe, with the same look; no dragged node is built yet.
        piece.draggingTemplate = DraggingTileTemplate(look);
        return n;
    };
}

Template OpponentTileTemplate(const TableLook* look) {
    return [look](Node& parent) -> Node& {
        Node& n = TileNode(parent, "OpponentTile");
        Image& back = Picture(n, "svg/tile_back.svg");
        auto& tile = n.AddComponent<OponentsPiece>();
        tile.back = &back;
        tile.look = look;
        return n;
    };
}

Template StockTileTemplate(const TableLook* look) {
    return [look](Node& parent) -> Node& {
        Node& n = TileNode(parent, "StockTile");
        FadeGroup& group = n.AddComponent<FadeGroup>();
        Image& back = n.AddComponent<Image>();
        back.sprite = "svg/tile_back.svg";
        Node& slot = Child(n, "Slot", {Game::PIECE_SHORT, Game::PIECE_LONG});
        Picture(slot, "svg/tile_slot.svg");
        slot.SetActive(false);
        RemainingPiece& stock = n.AddComponent<RemainingPiece>();
        stock.CG = &group;
        stock.pieceImage = &back;
        stock.noPieceObj = &slot;
        stock.look = look;
        Button& button = n.AddComponent<Button>();
        // The capture refers to the component itself, not to a local, and the button shares its
        // node.
        button.onClick = [&stock] {
            stock.SelectPiece();
        };
        return n;
    };
}
