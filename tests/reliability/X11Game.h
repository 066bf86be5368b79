#pragma once
// The windowed game on a real X server (XvfbServer.h), stepped frame by frame through the real
// loop, with Mesa drawing OpenGL on the CPU, and a connection of the test's own to the server:
// it resizes the window as a window manager does, reads back what the window shows, and sends
// keys and the pointer through the server as a player's would (xdotool).
#include "cli/Runner.h"
#include "engine/Math.h"
#include "platform/SdlBackend.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

struct Size {
    int w = 0, h = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB, top row first
};

// Where `shown` is not the frame `whole` (a stale strip, a shift, a part cut off); empty when it
// is. The two were drawn by different rasterisers, so single pixels may differ a little.
std::string Differences(const Image& shown, const Image& whole);

class X11Game {
public:
    // The game at `scene` in a window of `size` on `display`; Problem() says why it is not there.
    X11Game(const std::string& display, const std::string& scene, const std::string& dataDir,
            Size size);
    ~X11Game();
    X11Game(const X11Game&) = delete;
    X11Game& operator=(const X11Game&) = delete;

    const std::string& Problem() const { return problem_; }
    platform::SdlBackend& Backend() { return *backend_; }
    engine::World& World() { return session_->World(); }

    // Steps frames of the loop; false once it ended.
    bool Step(int frames = 1);
    // Steps until a frame of `size` has been drawn and SDL and the server both have that size;
    // false when that never came.
    bool Settle(Size size);
    Size ServerSize();
    Size GameSize();
    bool FullScreen();
    // The size of the last frame drawn.
    Size DrawnSize() const;

    void ResizeOnServer(Size size); // as a window manager or a dragged corner does
    void ResizeFromGame(Size size); // SDL's size first, the server's after
    bool PressKey(const std::string& keysym);
    // Presses and releases at a point of the window.
    bool Tap(engine::Vec2 windowPixel);
    // Where a node's centre is in the window.
    engine::Vec2 WindowPixelOf(const std::string& nodeName);

    Image Shown(); // what the window shows on the server
    Image
    DrawnWhole(); // the last frame drawn, drawn again whole, alone, with SDL's software renderer
    bool Logged(std::string_view part) const;
    std::string Log() const;

    struct Parts;

private:
    bool Xdotool(const std::vector<std::string>& args);

    std::unique_ptr<Parts> parts_;
    std::unique_ptr<platform::SdlBackend> backend_;
    std::unique_ptr<cli::GameSession> session_;
    std::string problem_;
};

} // namespace reliability
