/*
 * Keeps the opponent's hand on the table and plays its turn. Each tile exists twice, once in the
 * opponent's hand and once as a face-up copy, and the two containers are matched by position.
 * IA_Turn picks the tile and removes its copy, then starts a routine that swaps the tile for a
 * flying one, glides it towards the centre, submits the play and starts the placing on the board.
 * The chosen play is held in a member between the two steps.
 */
#include "table/OpponentView.h"
#include "app/GameManager.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/OpponentsMovingPiece.h"
#include "board/OpponentsMovingPieceTransform.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "table/Game.h"
#include "table/TileValues.h"
#include <algorithm>

namespace {

// Tiles whose destruction is requested may still be listed as children, which would shift the
// positions. With A going and B and C staying, index 1 must mean C, not B.
std::vector<engine::Node*> LiveChildren(engine::Node& container) {
    std::vector<engine::Node*> out;
    for (int i = 0; i < container.childCount(); ++i) {
        if (!container.child(i).IsDestroyRequested()) {
            out.push_back(&container.child(i));
        }
    }
    return out;
}

} // namespace

// Both containers gain their tile in the same call, which keeps their orders equal; IA_Turn relies
// on this when it uses one index for both.
void OpponentView::AddOpponentTile(const TilePair& values) {
    engine::Node& made = game_.world().lifecycle().Instantiate(game_.opponentTileTemplate,
                                                               *game_.opponentsPiecesContainer);
    made.GetComponent<OponentsPiece>()->Initialize(values);
    game_.hand().CreateHandTile(*game_.opponentsEndPiecesContainer, values, false);
}

std::vector<TilePair> OpponentView::OpponentHandValues() const {
    return TileValuesIn<OponentsPiece>(*game_.opponentsPiecesContainer);
}

void OpponentView::IA_Turn() {
    game_.SetLastAction("IA_Turn()");
    game_.SetInteractable(false);
    game_.GiveTurn(Player::IA);
    const std::vector<engine::Node*> hand = LiveChildren(*game_.opponentsPiecesContainer);
    // The tile now; the end, where it is left open, as the tile is laid.
    const Play choice = game_.live().OpponentTile(game_.world().random());
    // This index counts places in the match's hand, so the container's live tiles must stand in
    // the same order.
    const int chosen = choice.handIndex;
    // Every caller checks CanPlay(IA) first.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= hand.size()) {
        game_.world().Log("IA_Turn without a fitting tile");
        return;
    }
    const auto index = static_cast<std::size_t>(chosen);
    const std::vector<engine::Node*> copies = LiveChildren(*game_.opponentsEndPiecesContainer);
    if (index < copies.size()) {
        copies[index]->Destroy();
    }
    // Kept for the routine, which needs it again after the flight to settle the end.
    opponentPlay_ = choice;
    game_.SetLastAction("START -> CR_OpponentTurn(allOpPieces[" + std::to_string(chosen) + "])");
    game_.roundRoutines().Start(
        game_,
        CR_OpponentTurn(hand[index]->GetComponent<OponentsPiece>()->handle<OponentsPiece>()));
}

// The handle is held by value in the routine, so it stays valid across the waits and tells whether
// the tile still exists.
engine::Routine OpponentView::CR_OpponentTurn(engine::Handle<OponentsPiece> piece) {
    game_.SetLastAction(std::string("CR_OpponentTurn(") + (piece ? "TilePair" : "NULL") + ")");
    co_await engine::Seconds{0.5f};
    if (!piece) {
        co_return; // gone from the hand meanwhile
    }
    // Values and position are copied out now, since the tile is destroyed before the flight
    // begins.
    const TilePair pair = piece->values_;
    const engine::Vec3 P = piece->rect().WorldPosition();
    engine::RectTransform& flight = game_.opponentsMovingPieceContainer->rect();
    // The world position sets the height; the local one then centres x and z within the parent
    // while keeping that height.
    flight.SetWorldPosition({0, P.y, 0});
    flight.SetLocalPosition({0, flight.LocalPosition().y, 0});
    engine::Node& flyingNode = game_.world().lifecycle().Instantiate(
        game_.movingTileTemplate, *game_.opponentsMovingPieceContainer);
    auto& controller =
        *game_.opponentsMovingPieceContainer->GetComponent<OpponentsMovingPieceTransform>();
    controller.RT->rotation = 0;
    controller.movingPieceRT_ = &flyingNode.rect();
    flyingNode.rect().scale = game_.opponentsPiecesContainer->rect().scale;
    auto& flightGroup = *game_.opponentsMovingPieceContainer->GetComponent<engine::FadeGroup>();
    flightGroup.alpha = 0;
    auto& flying = *flyingNode.GetComponent<OpponentsMovingPiece>();
    flying.values_ = pair;
    flying.SetPoints();
    piece->node().Destroy();

    const float y0 = P.y;
    const float s0 = flyingNode.rect().scale.x;
    const float G = game_.rect().WorldPosition().y;
    // With the centre at G = 0 and the tile at P.y = 400, the glide ends at 200.
    const float yT = G + (P.y - G) * 0.5f;
    const float maxScale = game_.manager->pieceMaxScale;
    game_.startTime = static_cast<float>(game_.time());
    engine::Handle<engine::Node> flyingHandle = flyingNode.handle();
    const auto goOn = [flyingHandle] {
        return static_cast<bool>(flyingHandle);
    };
    // It rises from its place in the hand halfway to the table's centre, growing to the
    // board's size and showing as it goes, on the float clock its glide has always read.
    co_await engine::TweenSteps(
        game_.timeToPlace, game_.placeAnimCurve,
        [&](const engine::TweenStep& s) {
            flight.SetWorldPosition({0, y0 + s.eased * (yT - y0), 0});
            flight.SetLocalPosition({0, flight.LocalPosition().y, 0});
            flyingNode.rect().SetUniformScale(s0 + s.eased * (maxScale - s0));
            // Opacity follows plain time, not the eased curve, and is full after a third of the
            // flight.
            flightGroup.alpha = std::clamp(3 * s.t, 0.0f, 1.0f);
        },
        engine::TweenPace().WaitFirst().FloatClockFrom(0).GoOnWhile(goOn));
    // The glide also stops early when the flying tile is gone, so this check has to come before
    // anything is submitted.
    if (!goOn()) {
        co_return; // the flying copy went meanwhile
    }
    // Submitted only after the glide, so until then the match still stands as it did before the
    // move.
    const MoveResult played = game_.live().Submit(
        Player::IA, game_.live().OpponentEnd(opponentPlay_, game_.world().random()));
    if (!played.ok()) {
        game_.world().Log("a play the match refuses: " + std::string(RefusalText(played.refusal)));
        co_return;
    }
    const Played& move = std::get<Played>(played.events.front());
    Piece& tile = game_.board().PlaceOnBoard(move.tile, move.branch);
    game_.ReportPlay(move, tile);
    game_.AwaitLanding({played.events.begin() + 1, played.events.end()});
    // The target must be set before the placing routine starts on this controller.
    controller.targetPlacedPieceRT = &tile.rect();
    game_.roundRoutines().Start(controller, controller.CR_PlacePiece());
    game_.isDragging = false;
    game_.board().HideMarks();
    // Runs after the submit, so the player's tiles are lit for the new ends.
    game_.hand().SetPiecesStatus(false);
}
