#pragma once
// While a tapped tile that fits both ends is held up with both placement marks lit, this cover
// over the game screen takes the next touch: a tap on a lit mark lays the tile on that end, a
// press on the held tile drags it on as a press in the hand would, and a tap anywhere else puts
// it back. Where the tile may go is the round controller's to say; this only tells it where the
// touch was.
#include "engine/Ui.h"
#include "round/Types.h"
#include <functional>

class DraggingPieceTransform;

class EndPicker : public engine::PointerTarget {
public:
    engine::RectTransform* leftMark = nullptr; // lit while active
    engine::RectTransform* rightMark = nullptr;
    const DraggingPieceTransform* dragger = nullptr; // holds the lifted copy
    // World units around a lit mark within which a tap counts as on it: the marks shrink with
    // a long board, a fingertip does not (scene data).
    float reach = 110;
    float clickTime = 0.1f;            // a press on the held tile shorter than this is a tap on it
    std::function<void(Branch)> onLay; // a tap on a lit mark; NONE: a tap elsewhere
    std::function<void()> onGrab;      // a press on the held tile
    std::function<void(bool tap)> onLetGo;

    void Open();
    void Close();
    // The lit mark a touch at `world` is on (the nearer of two within reach), else NONE.
    Branch MarkAt(engine::Vec2 world) const;

    void OnPointerDown(const engine::PointerData& data) override;
    void OnPointerUp(const engine::PointerData& data) override;

private:
    bool OnHeldTile(engine::Vec2 world) const;
    Branch pressedOn_ = Branch::NONE;
    bool grabbed_ = false;
    double pressedAt_ = 0;
};
