#pragma once
// The seam between the engine's frame loop and a concrete platform (SDL window, headless).
#include "engine/Audio.h"
#include "engine/Keys.h"
#include "engine/Math.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include <string>
#include <vector>

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up } type = Type::Move;
    Vec2 pixel; // screen pixels, top-left origin, y down
    // Made by the game itself to act on a key press; the player has not touched the screen.
    bool fromKeys = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual int ScreenWidth() const = 0; // pixels
    virtual int ScreenHeight() const = 0;
    // Appends this frame's pointer events; returns false when the user asked to quit.
    virtual bool PollEvents(std::vector<PointerEvent>& out) = 0;
    // Appends the keys (and game-pad buttons) the last PollEvents read.
    virtual void TakeKeyEvents(std::vector<KeyEvent>& /*out*/) {}
    // Whether the window has the input focus, as of the last PollEvents (always, headless).
    virtual bool HasFocus() const { return true; }
    // Draws and presents the frame. Headless backends may skip it unless capturing.
    virtual void Present(const DrawList& list) = 0;
    // Draws `list` offscreen and writes it as a PNG; false (and a log line) on failure.
    virtual bool SaveScreenshot(const DrawList& list, const std::string& path) = 0;
    // Blocks until the next frame is due (display pacing); returns at once when not paced.
    // `timerDue`: seconds until the game's next timed wait ends, which a backend that lets a
    // still screen sleep past frames must not oversleep (infinity when nothing waits).
    virtual void WaitForNextFrame(double timerDue) = 0;
    // How long the screen may go without a frame now: 0 while anything changes, else how long
    // it has been still may let it rest (never past `timerDue`). For loops that do their own
    // waiting (a browser's).
    virtual double QuietSeconds(double /*timerDue*/) { return 0; }
    // The platform gave back the graphics it had taken away (a browser's WebGL context): all
    // that was drawn with them is made again, and the next frame drawn whole.
    virtual void RestoreDrawing() {}
    virtual TextMeasurer& Text() = 0;
    virtual AudioDevice& Audio() = 0;
    virtual Platform& System() = 0;
};

} // namespace engine
