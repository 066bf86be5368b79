/*
 * Follows a hand tile from press to release. A press takes the hand out of play and starts the
 * drag, TrackDrag steers the floating copy while it lasts, and the release plays the tile, sends
 * it back to its slot or holds it up until an end is chosen. Taps, drops, direct plays and lifted
 * tiles all end in PlayHandTile, which puts the move to the match before the table changes. The
 * drag flag and the over-board flag live in the game, while the lifted tile is kept here as a
 * handle.
 */
#include "table/HandView.h"
#include "board/DraggingPiece.h"
#include "board/DraggingPieceTransform.h"
#include "board/EndPicker.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "table/Game.h"
#include "table/TileValues.h"
#include <algorithm>

MyPiece& HandView::CreateHandTile(engine::Node& container, const TilePair& values, bool forPlayer) {
    engine::Node& made = game_.world().lifecycle().Instantiate(game_.handTileTemplate, container);
    MyPiece& tile = *made.GetComponent<MyPiece>();
    tile.Initialize(values, forPlayer ? &game_.draggingPieceContainer->rect() : nullptr, forPlayer);
    if (forPlayer) {
        // Both callbacks capture this view, so it has to outlive the player's tiles it creates.
        tile.onPress = [this](MyPiece&) {
            return PressHandTile();
        };
        tile.onRelease = [this](MyPiece& released, bool tap) {
            ReleaseHandTile(released, tap);
        };
    }
    return tile;
}

std::vector<TilePair> HandView::PlayerHandValues() const {
    return TileValuesIn<MyPiece>(*game_.myPiecesContainer);
}

void HandView::SetPiecesStatus(bool showAll) {
    const Ends& ends = game_.live().round().ends;
    for (int i = 0; i < game_.myPiecesContainer->childCount(); ++i) {
        MyPiece* tile = game_.myPiecesContainer->child(i).GetComponent<MyPiece>();
        if (!tile) {
            continue;
        }
        // A tile that fits neither end is disabled unless `showAll` is set. The ends are read from
        // the live round, so a caller that has just played must submit the move first.
        tile->SetEnabled(showAll || WhereFits(ends, tile->values_) != Branch::NONE);
    }
}

void HandView::TrackDrag() {
    DraggingPieceTransform& controller = *game_.draggingPieceTransform;
    if (!controller.HasCopy()) {
        return;
    }
    const engine::Vec2 vp =
        game_.world().screen().PointerAt(game_.world().input().pointer().pixel).viewport;
    const engine::Vec2 size = game_.RT->Size();
    // The viewport position becomes an offset from the table's centre: with W = 800, vp.x = 0.75
    // gives 0.75 * 800 - 400 = 200.
    const float W = size.x, H = size.y;
    const float s = controller.draggingPieceRT_->scale.x;
    const float rawX = vp.x * W - 0.5f * W;
    const float rawY = vp.y * H - 0.5f * H;
    // The limits scale with the copy. At s = 1 on an 800 by 600 table, x stays within -350 to 350
    // and y within -350 to 300, so the copy can sink 50 below the bottom edge but its centre never
    // passes the top.
    const float x = std::max(50 * s - 0.5f * W, std::min(rawX, 0.5f * W - 50 * s));
    const float y = std::max(-0.5f * H - 50 * s, std::min(rawY, 0.5f * H));
    controller.targetPosition = {x, y, 0};
    // The test takes the pointer's unclamped height, so holding the copy inside the table does not
    // affect whether it counts as over the board.
    game_.overBoard = rawY > game_.draggingThreshold->LocalPosition().y;
    const DraggingPiece* copy = controller.draggingPieceRT_->node().GetComponent<DraggingPiece>();
    game_.board().MarkPossibleEdges(copy->values_, game_.overBoard);
}

bool HandView::PressHandTile() {
    // Only a live hand takes a press: while the opponent moves, a copy travels or a window
    // fades, the press is dropped so no tile is lifted twice or left hidden.
    if (!game_.isInteractable()) {
        return false;
    }
    game_.SetInteractable(false);
    game_.isDragging = true;
    return true;
}

// Tries a tap first: play at once, or lift for a choice. A tap that does neither falls through to
// the drop rules below, where being over the board and fitting an end decide.
void HandView::ReleaseHandTile(MyPiece& tile, bool tap) {
    game_.board().UnmarkPossibleEdges();
    const TilePair& values = tile.values_;
    const RoundState& round = game_.live().round();
    Branch where = WhereFits(round.ends, values);
    if (tap) {
        if (const Branch end = TapEnd(values); end != Branch::NONE) {
            PlayHandTile(tile, end);
            return;
        }
        if (NeedsEndChoice(round, values) && !game_.overBoard) {
            LiftHandTile(tile); // a flick onto the board still plays as a drop there does
            return;
        }
    }
    // A misfit never plays, though the hand's status keeps it from being lifted.
    if (!game_.overBoard || where == Branch::NONE) {
        ReturnHandTile(tile);
        return;
    }
    // With two fitting ends, the position of the container that carries the dragged copy picks the
    // closer one.
    if (where == Branch::BOTH) {
        where = game_.board().NearerEnd(game_.draggingPieceContainer->rect().WorldPosition());
    }
    PlayHandTile(tile, where);
}

// A tile that fits only the left end gives LEFT; one that fits both gives NONE on a chain of five,
// but a random end when a single tile lies on the board. Only that last case draws a random
// number, so asking twice may give two answers and moves the random sequence on.
Branch HandView::TapEnd(const TilePair& tile) const {
    const RoundState& round = game_.match().round();
    const Branch where = WhereFits(round.ends, tile);
    if (where == Branch::BOTH && round.board.size() == 1) {
        return game_.world().random().Range(0, 2) == 1 ? Branch::RIGHT : Branch::LEFT;
    }
    return where == Branch::BOTH ? Branch::NONE : where;
}

bool HandView::PlayTile(const TilePair& tile, Branch end) {
    if (!PressHandTile()) {
        return false; // the hand is not live: not the player's move, or a tile is on its way
    }
    MyPiece* piece = nullptr;
    for (int i = 0; i < game_.myPiecesContainer->childCount() && piece == nullptr; ++i) {
        engine::Node& child = game_.myPiecesContainer->child(i);
        MyPiece* held = child.GetComponent<MyPiece>();
        // A played tile can still be listed among the children after its destruction is requested,
        // so it is passed over here.
        if (held != nullptr && held->values_ == tile && !child.IsDestroyRequested()) {
            piece = held;
        }
    }
    if (piece == nullptr) {
        // The press above has already set the drag flag and shut the hand, so both are undone when
        // the tile is not found.
        game_.isDragging = false;
        game_.SetInteractable(true);
        return false;
    }
    piece->StartDragging(); // the copy that flies, lifted from its slot as a touch lifts it
    PlayHandTile(*piece, end);
    return true;
}

// The match decides first. On a refusal the board is untouched and the tile goes back to its slot,
// which is why PlayTile can return true for a play that was refused.
void HandView::PlayHandTile(MyPiece& tile, Branch where) {
    MoveResult played = game_.live().Submit(Player::PLAYER, Play::Of(tile.values_, where));
    if (!played.ok()) {
        game_.world().Log("a play the match refuses: " + std::string(RefusalText(played.refusal)));
        ReturnHandTile(tile);
        return;
    }
    const Played& move = std::get<Played>(played.events.front());
    Piece& placed = game_.board().PlaceOnBoard(move.tile, move.branch);
    game_.ReportPlay(move, placed);
    // The first event is the play itself, already shown by the lines above; the events after it
    // are handed over to wait for the landing.
    game_.AwaitLanding({played.events.begin() + 1, played.events.end()});
    game_.draggingPieceTransform->SetPlacing(placed.rect());
    game_.isDragging = false;
    game_.board().HideMarks();
    SetPiecesStatus(false);
    // Destroyed last, because the values and the slot are needed until the move is settled.
    tile.node().Destroy();
}

void HandView::ReturnHandTile(const MyPiece& tile) {
    game_.isDragging = false;
    game_.board().HideMarks();
    game_.draggingPieceTransform->SetReturning(tile.rect().WorldPosition());
}

void HandView::LiftHandTile(MyPiece& tile) {
    game_.isDragging = false;
    // A handle instead of a pointer: if the tile is destroyed while the player is choosing,
    // EndLift yields null and nothing is played.
    liftedTile_ = tile.handle<MyPiece>();
    game_.draggingPieceTransform->SetLifted(tile.rect().WorldPosition());
    game_.board().MarkPossibleEdges(tile.values_, false); // both ends, green
    if (game_.endPicker != nullptr) {
        game_.endPicker->Open();
    }
}

// Empties the handle before returning, so a second call gets null and a lifted tile can be settled
// only once.
MyPiece* HandView::EndLift() {
    MyPiece* tile = liftedTile_.get();
    liftedTile_ = {};
    if (game_.endPicker != nullptr) {
        game_.endPicker->Close();
    }
    return tile;
}

void HandView::LayLiftedTile(Branch end) {
    MyPiece* tile = EndLift();
    if (tile == nullptr) {
        return;
    }
    game_.board().UnmarkPossibleEdges();
    // The fit is worked out again from the live ends. A tile that fits only the left end goes back
    // to the hand if RIGHT is asked for.
    const Branch fits = WhereFits(game_.live().round().ends, tile->values_);
    if ((end == Branch::LEFT || end == Branch::RIGHT) && (fits == Branch::BOTH || fits == end)) {
        PlayHandTile(*tile, end);
    } else {
        ReturnHandTile(*tile);
    }
}

void HandView::GrabLiftedTile() {
    // The handle stays set during the drag, so its end can still find the tile through
    // ReleaseLiftedTile.
    if (liftedTile_) {
        game_.draggingPieceTransform->Grab();
        game_.isDragging = true;
    }
}

void HandView::ReleaseLiftedTile(bool tap) {
    MyPiece* tile = EndLift();
    if (tile == nullptr) {
        return;
    }
    if (tap) {
        game_.board().UnmarkPossibleEdges();
        ReturnHandTile(*tile);
        return;
    }
    // Passed on as a drop, never a tap, so the tile cannot be lifted a second time.
    ReleaseHandTile(*tile, false);
}
