#pragma once
// A tile of the player's hand (also the face-up copies of the opponent's hand, which take no
// input). A press lifts a dragged copy at once; the press length decides tap or drop. What the
// player did is raised to whoever dealt the tile, which decides what comes of it.
#include "board/PieceFaces.h"
#include "engine/Component.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "round/Types.h"
#include <functional>

class MyPiece : public engine::PointerTarget {
public:
    enum class State : int { NONE = 0, PRESSED = 1, DRAGGING = 2 };

    // A press lifts the tile only when this answers true (the hand is the player's to play);
    // the release says whether it was a tap or the end of a drag.
    std::function<bool(MyPiece&)> onPress;
    std::function<void(MyPiece&, bool tap)> onRelease;
    engine::Node* noPieceObj = nullptr;
    engine::FadeGroup* CG = nullptr;
    engine::FadeGroup* pointsA_CG = nullptr;
    engine::FadeGroup* pointsB_CG = nullptr;
    TilePair values_{0, 0};
    const TableLook* look = nullptr; // the player's theme and look; from the tile's template
    TileFace face;                   // its spot holders are the nodes of pointsA_CG and pointsB_CG
    engine::Image* image = nullptr;  // the tile body
    engine::RectTransform* RT_ = nullptr;
    engine::RectTransform* draggingPieceContainer = nullptr;
    engine::Template draggingTemplate;
    float clickTime = 0.1f;
    float pointerDownStartTime = 0;
    State state_ = State::NONE;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Initialize(const TilePair& values, engine::RectTransform* draggingPieceContRef,
                    bool interactable);
    void SetInteractable(bool interactable);
    void SetEnabled(bool enable);
    void Hide();
    void Show();
    void SetPoints() { ::SetPoints(face, values_, look); }
    void SetTheme() { ApplyTheme(face, values_, look); }

    void PointerDown();
    void PointerUp();
    // Lifts a face-up copy into the drag container and hides the tile in its slot.
    void StartDragging();

    void OnPointerDown(const engine::PointerData&) override { PointerDown(); }
    void OnPointerUp(const engine::PointerData&) override { PointerUp(); }
};
