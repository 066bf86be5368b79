#pragma once
// Whether a frame would look like the one on screen. A still screen (a menu waiting for a
// tap, a board waiting for a move) then costs no drawing at all, which matters most where
// drawing runs on the CPU. Slow motion accumulates until it moves something by more than the
// tolerance, so nothing is ever shown more than that far from where it belongs.
#include "engine/Render.h"

namespace platform {

// Corners, clips and drawn sizes may differ by up to `tolerance` pixels; everything else
// (pictures, texts, colours as 8-bit values, order) must match.
bool LooksUnchanged(const engine::DrawList& shown, const engine::DrawList& next, float tolerance);

// Keeps the list on screen and says which frames need drawing.
class StillFrames {
public:
    explicit StillFrames(float tolerance) : tolerance_(tolerance) {}
    // True when `next` must be drawn and presented; it is then taken as the list on screen.
    bool MustDraw(const engine::DrawList& next);
    // The window's contents may be gone (exposed, resized, textures lost): draw the next one.
    void Invalidate() { valid_ = false; }
    long FramesDrawn() const { return drawn_; }

private:
    float tolerance_;
    engine::DrawList shown_;
    bool valid_ = false;
    long drawn_ = 0;
};

} // namespace platform
