#pragma once
// The player's hand: its tiles, which of them are lit, and a hand tile from press to release
// (the drag target, the over-board test and the marks every frame; where a tapped or dropped
// tile goes, played through the match).
#include "engine/Handle.h"
#include "engine/Node.h"
#include "round/Types.h"
#include <vector>

class Game;
class MyPiece;

class HandView {
public:
    explicit HandView(Game& game) : game_(game) {}

    // A hand tile dealt into `container`: the player's takes input, a face-up copy of the
    // opponent's does not.
    MyPiece& CreateHandTile(engine::Node& container, const TilePair& values, bool forPlayer);
    // Lights the tiles that fit (all of them with `showAll`).
    void SetPiecesStatus(bool showAll);
    std::vector<TilePair> PlayerHandValues() const;

    void TrackDrag();
    // What the player's hand tile raises. A press lifts it while the hand is live; a tap plays
    // it where it fits (either end of a lone first tile at random), a drop over the board plays
    // it at the end it fits or the nearer of two, and anything else sends it back to its slot.
    bool PressHandTile();
    void ReleaseHandTile(MyPiece& tile, bool tap);
    // The end a tap plays `tile` on: the one it fits, or either end of a lone first tile at
    // random (one ordinary integer); NONE where the player must choose or it fits nowhere.
    Branch TapEnd(const TilePair& tile) const;
    // Tile T at end E: the play a tap or a drop ends in, and the keys' play of a tile with one
    // place. The tile's copy is lifted from its slot and flies to the board; false, and
    // nothing happens, while the hand is not live.
    bool PlayTile(const TilePair& tile, Branch end);
    // A tap on a tile that fits both ends of a longer chain holds it up with both marks lit
    // until the player chooses: LayLiftedTile plays it on a lit end (NONE puts it back);
    // GrabLiftedTile drags it on, and ReleaseLiftedTile ends that drag as a drop does (a tap
    // on the held tile puts it back).
    MyPiece* LiftedTile() const { return liftedTile_.get(); }
    void LayLiftedTile(Branch end);
    void GrabLiftedTile();
    void ReleaseLiftedTile(bool tap);
    // The held tile let go of: no longer held, the end picker closed.
    MyPiece* EndLift();

private:
    void PlayHandTile(MyPiece& tile, Branch where);
    void ReturnHandTile(const MyPiece& tile);
    void LiftHandTile(MyPiece& tile);

    Game& game_;
    engine::Handle<MyPiece> liftedTile_; // held up for a choice of end
};
