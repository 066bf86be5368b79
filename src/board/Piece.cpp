#include "board/Piece.h"
#include "engine/Node.h"
#include "round/BoardLayout.h"

void Piece::Awake() {
    if (!RT) {
        RT = &rect();
    }
    if (!CG) {
        CG = node().GetComponent<engine::FadeGroup>();
    }
}

void Piece::Initialize(const TilePair& values) {
    values_ = values;
    isTraversed = values[0] == values[1];
    SetPoints();
    orientation_ = DominoPieceOrientation::HORIZONTAL;
    SetAlpha(0);
}

void Piece::SetAlpha(float alpha) {
    if (CG) {
        CG->alpha = alpha;
    }
}

// The half showing the value faces the asked side; a value on neither half leaves the tile
// unturned.
DominoPieceOrientation Piece::Rotate(const PieceRotator& rotator) {
    const TileTurn turn = TurnFor(values_, rotator);
    orientation_ = turn.orientation;
    RT->rotation = turn.angle;
    return orientation_;
}
