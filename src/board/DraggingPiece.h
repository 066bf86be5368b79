#pragma once
// The face-up copy of a hand tile that follows the pointer, returns to the hand or glides onto
// the board. It floats above the pointer and grows while dragged.
#include "board/PieceFaces.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "round/Types.h"

class DraggingPieceTransform;

class DraggingPiece : public engine::Component {
public:
    engine::RectTransform* RT = nullptr; // defaults to the own rectangle
    TilePair values_{0, 0};
    engine::Vec3 targetLocalPos{0, 0, 0};
    float targetLocalScale = 1;
    const TableLook* look = nullptr; // the player's theme and look; from the tile's template
    TileFace face;
    bool placingInBoard = false;
    DraggingPieceTransform* controller = nullptr; // set when the copy is made

    void Awake() override;
    void Update() override;
    void SetDragging(bool opt, bool isPlacing);
    // Held still at `localPos` and `scale`: a tapped tile lifted out of the hand.
    void SetRaised(engine::Vec3 localPos, float scale);
    void SetPoints() { ::SetPoints(face, values_, look); }
    void SetTheme() { ApplyTheme(face, values_, look); }
};
