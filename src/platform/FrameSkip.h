#pragma once
// Whether a frame would look like the one on screen. A still screen (a menu waiting for a
// tap, a board waiting for a move) then costs no drawing at all, which matters most where
// drawing runs on the CPU. Slow motion accumulates until it moves something by more than the
// tolerance, so nothing is ever shown more than that far from where it belongs.
#include "engine/Render.h"
#include <functional>
#include <string>

namespace platform {

// How far out from its centre a picture's visible pixels reach, as a share of its
// half-diagonal (1 when not known). A picture turning about its centre moves its visible
// pixels only that share of the way its corners move.
using InkReach = std::function<float(const std::string& source)>;

// Corners, clips and drawn sizes may differ by up to `tolerance` pixels; everything else
// (pictures, texts, colours as 8-bit values, order) must match. With `ink`, a picture that only
// turns may turn until its visible pixels, rather than its corners, move that far.
bool LooksUnchanged(const engine::DrawList& shown, const engine::DrawList& next, float tolerance,
                    const InkReach& ink = nullptr);

// Keeps the list on screen and says which frames need drawing.
class StillFrames {
public:
    explicit StillFrames(float tolerance, InkReach ink = nullptr)
        : tolerance_(tolerance), ink_(std::move(ink)) {}
    // True when `next` must be drawn and presented; it is then taken as the list on screen.
    bool MustDraw(const engine::DrawList& next);
    // The window's contents may be gone (exposed, resized, textures lost): draw the next one.
    void Invalidate() { valid_ = false; }
    long FramesDrawn() const { return drawn_; }

private:
    float tolerance_;
    InkReach ink_;
    engine::DrawList shown_;
    bool valid_ = false;
    long drawn_ = 0;
};

} // namespace platform
