#include "board/Piece.h"
#include "engine/Node.h"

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
    const bool isA = rotator.value == values_[0];
    const bool isB = !isA && rotator.value == values_[1];
    float angle = 0;
    switch (rotator.position) {
    case Positions::LEFT:
        angle = isA ? 90.0f : (isB ? -90.0f : 0.0f);
        orientation_ = DominoPieceOrientation::HORIZONTAL;
        break;
    case Positions::TOP:
        angle = isB ? 180.0f : 0.0f;
        orientation_ = DominoPieceOrientation::VERTICAL;
        break;
    case Positions::RIGHT:
        angle = isA ? -90.0f : (isB ? 90.0f : 0.0f);
        orientation_ = DominoPieceOrientation::HORIZONTAL;
        break;
    case Positions::BOT:
        angle = isA ? 180.0f : 0.0f;
        orientation_ = DominoPieceOrientation::VERTICAL;
        break;
    }
    RT->rotation = angle;
    return orientation_;
}
