#pragma once
// Moves the dragged copy of a hand tile: follows the drag target, returns the copy to its hand
// slot, or glides it onto the board tile it was played as.
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include <functional>

class DraggingPiece;
class MyPiece;

class DraggingPieceTransform : public engine::Component {
public:
    enum class DraggingPieceState : int {
        NONE = 0,
        DRAGGING = 1,
        RETURNING = 2,
        PLACING_IN_BOARD = 3
    };

    engine::Curve placeAnimCurve = engine::Curve::EaseOut();
    float timeToPlace = 0.3f;
    engine::RectTransform* myPiecesScale =
        nullptr;                         // the hand scaler's row; its scale is the hand's
    engine::RectTransform* RT = nullptr; // own rectangle: the drag container
    const engine::RectTransform* boardRT = nullptr;  // the board container: tiles land in it
    const engine::RectTransform* topLimit = nullptr; // a dragged copy stays below it
    // Raised when a returning copy is back in its slot, and the frame after a placed one landed.
    std::function<void()> onReturned;
    std::function<void()> onLanded;
    std::function<void()> placeSound; // the tile's sound as it lands; from the scene builder
    engine::RectTransform* draggingPieceRT_ = nullptr;
    engine::Handle<MyPiece> myPiece_;
    float returnedThreshold = 0;
    float repositionSpeed = 0.7f;
    // A tapped tile held up for a choice of end: it rises this many of its hand heights over
    // its slot and grows by this factor (scene data).
    float liftRise = 0.6f;
    float liftGrow = 1.2f;
    engine::Vec3 targetPosition{0, 0, 0};
    engine::RectTransform* targetPlacedPieceRT = nullptr;
    DraggingPieceState state_ = DraggingPieceState::NONE;

    void Awake() override;
    void Update() override;
    // Begins a drag of `piece`: the copy exists inside the container from now on.
    void BeginDrag(MyPiece& piece, engine::Node& copy);
    void SetPlacing(engine::RectTransform& targetRT);
    void SetReturning(engine::Vec3 targetPos);
    // The copy stays raised over the hand slot at `slot` (world) until it is taken on.
    void SetLifted(engine::Vec3 slot);
    // The raised copy follows the pointer again, as on a press.
    void Grab();
    engine::Routine CR_PlacePiece();
    float HandScale() const;
    bool HasCopy() const { return static_cast<bool>(copy_); }

private:
    DraggingPiece* Copy() const;
    void UpdateReturning();
    void DestroyCopy();
    engine::Handle<engine::Node> copy_;
};
