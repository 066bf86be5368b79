// The computer opponent: its choice of tile, then the tile's rise to the board.
#include "app/GameManager.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/OpponentsMovingPiece.h"
#include "board/OpponentsMovingPieceTransform.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "table/Game.h"
#include "round/NormalOpponent.h"
#include <algorithm>

namespace {

// Nodes already asked to be destroyed still count as children, so they are skipped here; otherwise
// the positions would no longer match the indexes of the hand in the round value.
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

// Chooses a tile and starts its flight. The round value is not changed here: CR_OpponentTurn plays
// the tile when the flight ends. The chosen index comes from state_.hands and is used on the
// container's children, so both must keep the same order.
void Game::IA_Turn() {
    SetLastAction("IA_Turn()");
    SetInteractable(false);
    const std::vector<engine::Node*> hand = LiveChildren(*opponentsPiecesContainer);
    const Move choice = OpponentChoice(state_.hands[SideIndex(Player::IA)]);
    const int chosen = choice.handIndex;
    // Every caller checks CanPlay(IA) first.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= hand.size()) {
        world().Log("IA_Turn without a fitting tile");
        return;
    }
    const auto index = static_cast<std::size_t>(chosen);
    // The copies shown at the round's end follow the same order as the hand, so the copy of the
    // played tile goes too. There may be fewer copies than tiles, hence the bound.
    const std::vector<engine::Node*> copies = LiveChildren(*opponentsEndPiecesContainer);
    if (index < copies.size()) {
        copies[index]->Destroy();
    }
    // Index and branch wait in members until the tile lands, when the routine reads them for
    // PlayTile.
    opponentPlayIndex_ = chosen;
    opponentBranch_ = choice.branch;
    SetLastAction("START -> CR_OpponentTurn(allOpPieces[" + std::to_string(chosen) + "])");
    StartRoutine(
        CR_OpponentTurn(hand[index]->GetComponent<OponentsPiece>()->handle<OponentsPiece>()));
}

// Takes a handle, not a pointer, because the tile can be destroyed during the half-second wait.
engine::Routine Game::CR_OpponentTurn(engine::Handle<OponentsPiece> piece) {
    SetLastAction(std::string("CR_OpponentTurn(") + (piece ? "TilePair" : "NULL") + ")");
    const int serial = roundSerial_;
    co_await engine::Seconds{0.5f};
    if (!piece || RoundChanged(serial)) {
        co_return; // a new round cleared the hand meanwhile
    }
    // Values and position are copied now, since the tile in the hand is destroyed before the
    // flight begins.
    const TilePair pair = piece->values_;
    const engine::Vec3 P = piece->rect().WorldPosition();
    engine::RectTransform& flight = opponentsMovingPieceContainer->rect();
    // The first call takes over the tile's world height, the second centres the container in its
    // parent while keeping that height.
    flight.SetWorldPosition({0, P.y, 0});
    flight.SetLocalPosition({0, flight.LocalPosition().y, 0});
    engine::Node& flyingNode =
        world().lifecycle().Instantiate(movingTileTemplate, *opponentsMovingPieceContainer);
    auto& controller =
        *opponentsMovingPieceContainer->GetComponent<OpponentsMovingPieceTransform>();
    controller.RT->rotation = 0;
    controller.movingPieceRT_ = &flyingNode.rect();
    flyingNode.rect().scale = opponentsPiecesContainer->rect().scale;
    auto& flightGroup = *opponentsMovingPieceContainer->GetComponent<engine::FadeGroup>();
    flightGroup.alpha = 0;
    auto& flying = *flyingNode.GetComponent<OpponentsMovingPiece>();
    flying.values_ = pair;
    flying.SetPoints();
    piece->node().Destroy();

    const float y0 = P.y;
    const float s0 = flyingNode.rect().scale.x;
    const float G = rect().WorldPosition().y;
    // The flight ends halfway between the tile's height and the table's centre line: from 400 with
    // G at 0, it stops at 200.
    const float yT = G + (P.y - G) * 0.5f;
    const float maxScale = GameManager::Instance->pieceMaxScale;
    startTime = static_cast<float>(time());
    engine::Handle<engine::Node> flyingHandle = flyingNode.handle();
    co_await engine::EndOfFrame{};
    while (true) {
        if (!flyingHandle || RoundChanged(serial)) {
            co_return;
        }
        const float u =
            std::clamp((static_cast<float>(time()) - startTime) / timeToPlace, 0.0f, 1.0f);
        const float e = placeAnimCurve.Evaluate(u);
        flight.SetWorldPosition({0, y0 + e * (yT - y0), 0});
        flight.SetLocalPosition({0, flight.LocalPosition().y, 0});
        flyingNode.rect().SetUniformScale(s0 + e * (maxScale - s0));
        // Fully opaque after a third of the flight; at u = 0.2 the alpha is 0.6.
        flightGroup.alpha = std::clamp(3 * u, 0.0f, 1.0f);
        if (u >= 1) {
            break;
        }
        co_await engine::EndOfFrame{};
    }
    const Branch branch = opponentBranch_ != Branch::NONE
                              ? opponentBranch_
                              : NormalEnd(state_.ends, pair, world().random());
    // The tile must be laid before CR_PlacePiece starts, because the piece returned here is the
    // target of that last movement.
    Piece& tile = PlayTile(Player::IA, opponentPlayIndex_, pair, branch);
    ReportPlay(Player::IA, opponentPlayIndex_, tile, branch);
    controller.targetPlacedPieceRT = &tile.rect();
    controller.StartRoutine(controller.CR_PlacePiece());
    isDragging = false;
    HideMarks();
    SetPiecesStatus(false);
}
