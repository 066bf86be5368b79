#pragma once
// Keeps every tile on the board visible: eases the board container's scale and
// position each frame so the occupied area is centred in the board area and fills it.
#include "board/TableLook.h"
#include "engine/Component.h"
#include "engine/Math.h"

struct OccupationRect {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
};

class CenterContainer : public engine::Component {
public:
    engine::RectTransform* piecesAreaRT = nullptr;
    const TableLook* look = nullptr; // its largest tile scale caps the board's; none caps at 1
    float rescaleSpeed = 0.3f;
    engine::RectTransform* RT_ = nullptr;
    float targetScale = 1;
    engine::Vec3 targetPosition{0, 0, 0};

    void Awake() override { RT_ = &rect(); }
    void Start() override;
    void Update() override { Center(); }
    // The bounding box of every placed tile (tag "Piece"); false when there is none.
    bool GetOccupationSize(OccupationRect& OR) const;
    void Center();
};
