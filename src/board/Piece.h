#pragma once
// A tile placed on the board. The round controller creates it inside the board container,
// initialises it invisible and places it; the glide of the dragged or flying copy shows it.
#include "board/PieceFaces.h"
#include "engine/Component.h"
#include "engine/Ui.h"
#include "round/Types.h"

class Piece : public engine::Component {
public:
    TilePair values_{0, 0};
    DominoPieceOrientation orientation_ = DominoPieceOrientation::VERTICAL;
    bool isTraversed = false;
    BranchDirection direction_ = BranchDirection::LEFT;
    const TableLook* look = nullptr;     // the player's theme and look; from the tile's template
    TileFace face;                       // pointsA, pointsB, imageTop, imageBottom, pointA, pointB
    engine::RectTransform* RT = nullptr; // defaults to the own rectangle
    engine::Image* image = nullptr;      // the tile body (white unless marked)
    engine::FadeGroup* CG = nullptr;     // hides or shows the whole tile

    void Awake() override;
    void Initialize(const TilePair& values);
    DominoPieceOrientation Rotate(const PieceRotator& rotator);
    void SetPoints() { ::SetPoints(face, values_, look); }
    void SetTheme() { ApplyTheme(face, values_, look); }
    void SetAlpha(float alpha);
};
