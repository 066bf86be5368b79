/*
 * Sorts a touch into three outcomes by where it went down: a lit mark, the held tile or elsewhere.
 * OnPointerDown records the choice and OnPointerUp reports it, through onLetGo for a grabbed tile
 * and onLay otherwise. Marks are tested first, so they win where they overlap the tile.
 */
#include "board/EndPicker.h"
#include "board/DraggingPieceTransform.h"
#include "engine/Node.h"
#include <algorithm>
#include <utility>

void EndPicker::Open() {
    pressedOn_ = Branch::NONE;
    grabbed_ = false;
    node().SetActive(true);
}

void EndPicker::Close() {
    node().SetActive(false);
}

Branch EndPicker::MarkAt(engine::Vec2 world) const {
    Branch best = Branch::NONE;
    float nearest = reach;
    for (const auto& [mark, end] :
         {std::pair{leftMark, Branch::LEFT}, std::pair{rightMark, Branch::RIGHT}}) {
        if (mark == nullptr || !mark->node().activeInHierarchy()) {
            continue;
        }
        const float d = engine::Length(mark->WorldPosition().xy() - world);
        // A touch inside a mark counts even when its centre is beyond reach. Otherwise distance
        // decides: with the left mark 80 away and the right 90, left stays; an exact tie goes to
        // the right.
        if (mark->ContainsWorldPoint(world) || d <= nearest) {
            nearest = std::min(nearest, d);
            best = end;
        }
    }
    return best;
}

bool EndPicker::OnHeldTile(engine::Vec2 world) const {
    return dragger != nullptr && dragger->HasCopy() &&
           dragger->draggingPieceRT_->ContainsWorldPoint(world);
}

void EndPicker::OnPointerDown(const engine::PointerData& data) {
    pressedOn_ = MarkAt(data.world);
    grabbed_ = pressedOn_ == Branch::NONE && OnHeldTile(data.world);
    if (grabbed_) {
        pressedAt_ = time();
        if (onGrab) {
            onGrab();
        }
    }
}

void EndPicker::OnPointerUp(const engine::PointerData& data) {
    if (std::exchange(grabbed_, false)) {
        if (onLetGo) {
            onLetGo(time() - pressedAt_ < static_cast<double>(clickTime));
        }
        return;
    }
    // Press and release must be on the same mark; sliding from one to the other gives NONE.
    const Branch end =
        pressedOn_ != Branch::NONE && MarkAt(data.world) == pressedOn_ ? pressedOn_ : Branch::NONE;
    pressedOn_ = Branch::NONE;
    if (onLay) {
        onLay(end); // NONE puts the tile back
    }
}
