#pragma once
// Sizes the stock window from the board area: the grid of stock tiles (760 units wide at
// scale 1) fills `piecesOccupation` of the area's width, and the window sits on the area.
#include "engine/Component.h"

namespace engine {
class GridLayout;
class RectTransform;
} // namespace engine

class RemainingPiecesSizer : public engine::Component {
public:
    static constexpr float kGridWidth = 760;
    static constexpr float kHeightPerWidth = 0.5394737f; // 410 / 760: the grid's proportions
    static constexpr float kExtraHeight = 200;           // room for the title

    engine::RectTransform* RT = nullptr; // own rectangle when not set
    engine::GridLayout* GLG = nullptr;   // the stock grid
    engine::RectTransform* piecesAreaRT = nullptr;
    float piecesOccupation = 0.9f;

    void Start() override;

    void OnScreenResized() override { Start(); }
    void SetSizeAndCenterPos();
};
