// The player's hand tile from press to release: the drag target, the over-board test and the
// marks every frame, and where a tapped or dropped tile goes.
#include "board/DraggingPiece.h"
#include "board/DraggingPieceTransform.h"
#include "board/EndPicker.h"
#include "board/MyPiece.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "table/Game.h"
#include <algorithm>

void Game::TrackDrag() {
    DraggingPieceTransform& controller = *draggingPieceTransform;
    if (!controller.HasCopy()) {
        return;
    }
    const engine::Vec2 vp = world().screen().PointerAt(world().input().pointer().pixel).viewport;
    const engine::Vec2 size = RT->Size();
    const float W = size.x, H = size.y;
    const float s = controller.draggingPieceRT_->scale.x;
    const float rawX = vp.x * W - 0.5f * W;
    const float rawY = vp.y * H - 0.5f * H;
    const float x = std::max(50 * s - 0.5f * W, std::min(rawX, 0.5f * W - 50 * s));
    const float y = std::max(-0.5f * H - 50 * s, std::min(rawY, 0.5f * H));
    controller.targetPosition = {x, y, 0};
    overBoard = rawY > draggingThreshold->LocalPosition().y;
    const DraggingPiece* copy = controller.draggingPieceRT_->node().GetComponent<DraggingPiece>();
    MarkPossibleEdges(copy->values_, overBoard);
}

bool Game::PressHandTile() {
    // Only a live hand takes a press: while the opponent moves, a copy travels or a window
    // fades, the press is dropped so no tile is lifted twice or left hidden.
    if (!isInteractable()) {
        return false;
    }
    SetInteractable(false);
    isDragging = true;
    return true;
}

void Game::ReleaseHandTile(MyPiece& tile, bool tap) {
    UnmarkPossibleEdges();
    const TilePair& values = tile.values_;
    Branch where = WhereFits(state_.ends, values);
    if (tap) {
        const bool onlyFirstTile = state_.board.size() == 1;
        if (where == Branch::BOTH && onlyFirstTile) {
            PlayHandTile(tile, world().random().Range(0, 2) == 1 ? Branch::RIGHT : Branch::LEFT);
            return;
        }
        if (where == Branch::FIRST || where == Branch::LEFT || where == Branch::RIGHT) {
            PlayHandTile(tile, where);
            return;
        }
        if (NeedsEndChoice(state_, values) && !overBoard) {
            LiftHandTile(tile); // a flick onto the board still plays as a drop there does
            return;
        }
    }
    // A misfit never plays, though the hand's status keeps it from being lifted.
    if (!overBoard || where == Branch::NONE) {
        ReturnHandTile(tile);
        return;
    }
    if (where == Branch::BOTH) {
        where = NearerEnd(draggingPieceContainer->rect().WorldPosition());
    }
    PlayHandTile(tile, where);
}

void Game::PlayHandTile(MyPiece& tile, Branch where) {
    const int handIndex = tile.node().SiblingIndex();
    Piece& placed = PlayTile(Player::PLAYER, handIndex, tile.values_, where);
    ReportPlay(Player::PLAYER, handIndex, placed, where);
    draggingPieceTransform->SetPlacing(placed.rect());
    isDragging = false;
    HideMarks();
    SetPiecesStatus(false);
    tile.node().Destroy();
}

void Game::ReturnHandTile(const MyPiece& tile) {
    isDragging = false;
    HideMarks();
    draggingPieceTransform->SetReturning(tile.rect().WorldPosition());
}

void Game::LiftHandTile(MyPiece& tile) {
    isDragging = false;
    liftedTile_ = tile.handle<MyPiece>();
    draggingPieceTransform->SetLifted(tile.rect().WorldPosition());
    MarkPossibleEdges(tile.values_, false); // both ends, green
    if (endPicker != nullptr) {
        endPicker->Open();
    }
}

MyPiece* Game::EndLift() {
    MyPiece* tile = liftedTile_.get();
    liftedTile_ = {};
    if (endPicker != nullptr) {
        endPicker->Close();
    }
    return tile;
}

void Game::LayLiftedTile(Branch end) {
    MyPiece* tile = EndLift();
    if (tile == nullptr) {
        return;
    }
    UnmarkPossibleEdges();
    const Branch fits = WhereFits(state_.ends, tile->values_);
    if ((end == Branch::LEFT || end == Branch::RIGHT) && (fits == Branch::BOTH || fits == end)) {
        PlayHandTile(*tile, end);
    } else {
        ReturnHandTile(*tile);
    }
}

void Game::GrabLiftedTile() {
    if (liftedTile_) {
        draggingPieceTransform->Grab();
        isDragging = true;
    }
}

void Game::ReleaseLiftedTile(bool tap) {
    MyPiece* tile = EndLift();
    if (tile == nullptr) {
        return;
    }
    if (tap) {
        UnmarkPossibleEdges();
        ReturnHandTile(*tile);
        return;
    }
    ReleaseHandTile(*tile, false);
}
