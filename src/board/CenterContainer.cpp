/*
 * Fits the board to its area by measuring the box around the placed tiles, working out the scale
 * and position that centre it, and easing the container towards them. Center repeats this on each
 * update, so a newly placed tile shifts the target and the board glides after it.
 */
#include "board/CenterContainer.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include <algorithm>

void CenterContainer::Start() {
    RT_ = &rect();
    Center();
}

bool CenterContainer::GetOccupationSize(OccupationRect& OR) const {
    OR = {};
    bool found = false;
    const engine::Node& board = node();
    for (int i = 0; i < board.childCount(); ++i) {
        const engine::Node& child = board.child(i);
        const Piece* piece = child.GetComponent<Piece>();
        if (child.tag() != "Piece" || !piece) {
            continue;
        }
        // Measured in the container's own units, where a tile is 200 by 100, so the scale being
        // eased does not feed back into the box.
        const engine::Vec3 p = child.rect().LocalPosition();
        const bool horizontal = piece->orientation_ == DominoPieceOrientation::HORIZONTAL;
        const float hx = horizontal ? 100.0f : 50.0f, hy = horizontal ? 50.0f : 100.0f;
        const OccupationRect box{p.x - hx, p.x + hx, p.y - hy, p.y + hy};
        // The first box is taken whole; merging it with the zeroed rectangle would pull the origin
        // into the result.
        if (!found) {
            OR = box;
        } else {
            OR.minX = std::min(OR.minX, box.minX);
            OR.maxX = std::max(OR.maxX, box.maxX);
            OR.minY = std::min(OR.minY, box.minY);
            OR.maxY = std::max(OR.maxY, box.maxY);
        }
        found = true;
    }
    return found;
}

void CenterContainer::Center() {
    OccupationRect OR;
    if (GetOccupationSize(OR)) {
        const engine::Vec2 area = piecesAreaRT ? piecesAreaRT->Size() : engine::Vec2{0, 0};
        const float w = OR.maxX - OR.minX, h = OR.maxY - OR.minY;
        // The tighter direction decides. A box from -500 to 1500 and 100 high, in an area of 1000
        // by 600, gives min(0.5, 6) = 0.5; its centre x of 500 then puts the target at -250. One
        // tile already makes both sides at least 100, so neither division is by zero.
        const float k = std::min(area.x / w, area.y / h);
        const float maxScale = look != nullptr ? look->PieceMaxScale() : 1;
        targetScale = std::clamp(k, 0.0f, maxScale);
        const float cx = OR.minX + 0.5f * w, cy = OR.minY + 0.5f * h;
        targetPosition = {-cx * targetScale, -cy * targetScale, 0};
    } else {
        targetScale = 1;
        targetPosition = {0, 0, 0};
    }
    const float s = RT_->scale.x;
    RT_->SetUniformScale(s + (targetScale - s) * rescaleSpeed);
    const engine::Vec3 p = RT_->LocalPosition();
    RT_->SetLocalPosition(p + (targetPosition - p) * rescaleSpeed);
}
