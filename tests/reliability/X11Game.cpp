/*
 * Runs the real game in a window on an X server and lets a test drive it and see what reached the
 * screen. Frames go from the session through Recorder to the SDL backend, and Recorder keeps the
 * last list drawn. A second X connection, the probe, resizes the window and reads its size and
 * pixels as the server holds them. Shown gives those pixels, DrawnWhole paints the recorded list
 * afresh, and Differences compares two such images. A failed construction leaves its reason in
 * problem_, and the driving methods need a started session.
 */
#include "reliability/X11Game.h"
#include "engine/Node.h"
#include "platform/Fonts.h"
#include "platform/SdlPlatform.h"
#include "platform/SdlRenderer.h"
#include "reliability/ChildProcess.h"
#include "reliability/XvfbServer.h"
#include "scenes/Scenes.h"
#include "support/ForwardingBackend.h"
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>

namespace reliability {

namespace {

// The real backend, with the last frame it drew kept for comparison.
class Recorder : public testing_support::ForwardingBackend {
public:
    explicit Recorder(platform::SdlBackend& inner) : ForwardingBackend(inner), inner_(inner) {}
    void Present(const engine::DrawList& list) override {
        inner_.Present(list);
        // Present may return without drawing. The list is kept only when the backend's frame count
        // moved, so `last` matches what was really painted.
        if (inner_.FramesDrawn() != drawn_) {
            drawn_ = inner_.FramesDrawn();
            last = list;
        }
    }
    void TakeKeyEvents(std::vector<engine::KeyEvent>& out) override { inner_.TakeKeyEvents(out); }
    bool HasFocus() const override { return inner_.HasFocus(); }
    engine::DrawList last;

private:
    platform::SdlBackend& inner_;
    long drawn_ = 0;
};

int Channel(uint32_t p, int shift) {
    return int((p >> shift) & 0xFF);
}

// Sums of each colour channel over the rectangles from the top-left corner, for the mean of
// any block at once.
class Sums {
public:
    explicit Sums(const Image& im) : w_(im.w), h_(im.h) {
        for (int c = 0; c < 3; ++c) {
            // One extra row and column of zeros, so that the sums at the left and top edges need
            // no special case.
            sums_[size_t(c)].assign(size_t(w_ + 1) * size_t(h_ + 1), 0);
        }
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const uint32_t p = im.pixels[size_t(y) * size_t(w_) + size_t(x)];
                for (int c = 0; c < 3; ++c) {
                    // Pixel plus the sum to the left plus the sum above, less the corner counted
                    // twice. For rows 1 2 and 3 4 the last cell is 4 + 4 + 3 - 1 = 10.
                    At(c, x + 1, y + 1) =
                        Channel(p, 8 * c) + At(c, x, y + 1) + At(c, x + 1, y) - At(c, x, y);
                }
            }
        }
    }
    // The mean of channel `c` over the block at (x, y), where it lies on the image.
    int Mean(int c, int x, int y, int size) const {
        // Clamping cuts a block at the edge down to its part on the image: x -1 with size 16
        // covers columns 0 to 14. The divisor is that smaller area, and a block wholly outside
        // gives 0.
        const int x0 = std::clamp(x, 0, w_), x1 = std::clamp(x + size, 0, w_);
        const int y0 = std::clamp(y, 0, h_), y1 = std::clamp(y + size, 0, h_);
        const long n = long(x1 - x0) * long(y1 - y0);
        if (n <= 0) {
            return 0;
        }
        return int((Get(c, x1, y1) - Get(c, x0, y1) - Get(c, x1, y0) + Get(c, x0, y0)) / n);
    }

private:
    long& At(int c, int x, int y) {
        return sums_[size_t(c)][size_t(y) * size_t(w_ + 1) + size_t(x)];
    }
    long Get(int c, int x, int y) const {
        return sums_[size_t(c)][size_t(y) * size_t(w_ + 1) + size_t(x)];
    }
    int w_, h_;
    std::array<std::vector<long>, 3> sums_;
};

} // namespace

struct X11Game::Parts {
    cli::Options options;
    std::unique_ptr<Recorder> recorder;
    Display* probe = nullptr; // the test's own connection
    ::Window window = 0;
    std::string xdotool;
    std::unique_ptr<platform::FontLibrary> fonts;
};

// Returns an empty string when the images agree. Different sizes are reported at once, since
// blocks could not be paired.
std::string Differences(const Image& shown, const Image& whole) {
    std::ostringstream out;
    if (shown.w != whole.w || shown.h != whole.h) {
        out << "the window is " << shown.w << "x" << shown.h << ", the frame " << whole.w << "x"
            << whole.h;
        return out.str();
    }
    // Compared in blocks of 16x16 pixels, by their mean colour, each with the frame's block at
    // its place or a pixel away: the rasterisers differ in single pixels at the edges of turned
    // pictures, and place text up to a pixel apart. A strip of an old frame, a frame shifted or
    // a part left unpainted moves whole rows of blocks far.
    constexpr int kBlock = 16;
    const Sums a(shown), b(whole);
    // For each of the nine offsets the worst channel counts, and the best offset wins. A block is
    // thus excused only if all three channels fit at the same offset.
    const auto apart = [&](int bx, int by) {
        int least = 255;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                int most = 0;
                for (int c = 0; c < 3; ++c) {
                    most = std::max(most, std::abs(a.Mean(c, bx, by, kBlock) -
                                                   b.Mean(c, bx + dx, by + dy, kBlock)));
                }
                least = std::min(least, most);
            }
        }
        return least;
    };
    int wrongStrips = 0, first = -1;
    for (int by = 0; by < shown.h; by += kBlock) {
        int wrong = 0, blocks = 0;
        for (int bx = 0; bx < shown.w; bx += kBlock, ++blocks) {
            wrong += apart(bx, by) > 24 ? 1 : 0;
        }
        // A strip is wrong when more than a tenth of its blocks are. At a width of 1080 there are
        // 68 blocks, so 6 wrong ones pass (60) and 7 do not (70).
        if (wrong * 10 > blocks) {
            first = first < 0 ? by : first;
            ++wrongStrips;
        }
    }
    if (wrongStrips > 0) {
        out << wrongStrips << " strips of " << kBlock << " rows differ from the frame drawn whole,"
            << " the first at y " << first;
    }
    return out.str();
}

// Each step that fails sets problem_ and returns, leaving session_ null. The order matters:
// display and drivers before the backend, the backend before the probe can look up its window, and
// the recorder before the session that draws through it.
X11Game::X11Game(const std::string& display, const std::string& scene, const std::string& dataDir,
                 Size size)
    : parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.xdotool = FindOnPath("xdotool");
    if (p.xdotool.empty()) {
        problem_ = "xdotool is not installed (Debian: xdotool)";
        return;
    }
    ::setenv("DISPLAY", display.c_str(), 1);
    // Override priority makes these hints win over environment variables of the same name.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    platform::BackendOptions options;
    options.assetsDir = DOMINOES_ASSETS;
    options.dataDir = dataDir;
    options.width = size.w;
    options.height = size.h;
    options.vsync = false;
    backend_ = platform::SdlBackend::Create(options, &problem_);
    if (!backend_) {
        return;
    }
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before SDL_GetWindowWMInfo is called.
    SDL_VERSION(&info.version);
    p.probe = XOpenDisplay(display.c_str());
    if (!SDL_GetWindowWMInfo(backend_->Window(), &info) || info.subsystem != SDL_SYSWM_X11 ||
        p.probe == nullptr) {
        problem_ = "the window is not on the X server " + display;
        return;
    }
    p.window = info.info.x11.window;
    // These fonts are for DrawnWhole, which paints with a renderer of its own.
    auto files = platform::FindFontFiles(DOMINOES_ASSETS, &problem_);
    p.fonts = files ? platform::FontLibrary::Open(*files, &problem_) : nullptr;
    if (!p.fonts) {
        return;
    }
    p.recorder = std::make_unique<Recorder>(*backend_);
    p.options.fast = true;
    p.options.seed = 5;
    p.options.scene = scene;
    const cli::GameHooks hooks{[](engine::World& w) { RegisterAllScenes(w); }, FirstSceneName(),
                               [](engine::World& w) {
                                   BuildPersistentObjects(w);
                               }};
    int exitCode = 0;
    session_ = cli::GameSession::Start(p.options, *p.recorder, hooks, &exitCode);
    if (!session_) {
        problem_ = "the game did not start: exit code " + std::to_string(exitCode);
    }
}

X11Game::~X11Game() {
    // The session goes before the backend it runs on. The hints are reset last, so later SDL users
    // in this process do not inherit them.
    session_.reset();
    backend_.reset();
    if (parts_->probe != nullptr) {
        XCloseDisplay(parts_->probe);
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

bool X11Game::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (!session_->Step(1.0 / 60)) {
            return false;
        }
        XSync(parts_->probe, False); // the server's events for the game are on their way
    }
    return true;
}

// Waits until the recorded frame, the game and the server all report the size, since a resize
// reaches them at different times. It tests before stepping, so a settled window costs no frame,
// and gives up after 600 steps, ten seconds of game time.
bool X11Game::Settle(Size size) {
    for (int i = 0; i < 600; ++i) {
        if (DrawnSize() == size && GameSize() == size && ServerSize() == size) {
            return true;
        }
        if (!Step()) {
            return false;
        }
    }
    return false;
}

Size X11Game::ServerSize() {
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    // Zero means the call failed, and a default Size is returned. Root, position, border and depth
    // are asked for only because the call demands somewhere to put them.
    if (XGetGeometry(parts_->probe, parts_->window, &root, &x, &y, &w, &h, &border, &depth) == 0) {
        return {};
    }
    return {int(w), int(h)};
}

Size X11Game::GameSize() {
    return {backend_->ScreenWidth(), backend_->ScreenHeight()};
}

bool X11Game::FullScreen() {
    // The desktop flag includes the bit of ordinary full screen, so testing for nonzero accepts
    // both kinds.
    return (SDL_GetWindowFlags(backend_->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

Size X11Game::DrawnSize() const {
    return {parts_->recorder->last.screenWidth, parts_->recorder->last.screenHeight};
}

// Resizes from outside the game, which has to learn of it through the server's events. XSync sends
// the request and waits until the server has handled it; otherwise it could sit in the probe's
// buffer.
void X11Game::ResizeOnServer(Size size) {
    XResizeWindow(parts_->probe, parts_->window, unsigned(size.w), unsigned(size.h));
    XSync(parts_->probe, False);
}

void X11Game::ResizeFromGame(Size size) {
    SDL_SetWindowSize(backend_->Window(), size.w, size.h);
}

bool X11Game::Xdotool(const std::vector<std::string>& args) {
    // parts_->xdotool is the path found at construction, as RunProgram does not search PATH.
    std::vector<std::string> argv{parts_->xdotool};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv).exitCode == 0;
}

bool X11Game::PressKey(const std::string& keysym) {
    // Without a window manager the keys go where the pointer is.
    return Xdotool({"mousemove", "--window", std::to_string(parts_->window), "2", "2"}) &&
           Xdotool({"key", keysym});
}

bool X11Game::Tap(engine::Vec2 at) {
    const std::string window = std::to_string(parts_->window);
    const std::string x = std::to_string(int(at.x)), y = std::to_string(int(at.y));
    // The three frames between press and release let the game see the button held down instead of
    // both events within one frame.
    if (!Xdotool({"mousemove", "--window", window, x, y, "mousedown", "1"}) || !Step(3)) {
        return false;
    }
    return Xdotool({"mouseup", "1"}) && Step(3);
}

engine::Vec2 X11Game::WindowPixelOf(const std::string& nodeName) {
    // The current scene is searched before the persistent objects, so its node wins if both have
    // the name. A name found in neither gives (-1, -1).
    const engine::Node* node = World().sceneRoot().FindDescendant(nodeName);
    if (node == nullptr) {
        node = World().persistentRoot().FindDescendant(nodeName);
    }
    if (node == nullptr) {
        return {-1, -1};
    }
    // The window's pixels are the game's: SDL gives no other scale under X11.
    return World().screen().WorldToPixel(node->rect().WorldPosition().xy());
}

Image X11Game::Shown() {
    Image out;
    const Size size = ServerSize();
    // Read through the probe, so this is what the server holds for the window, not what the game
    // believes it drew. A failed read gives an empty image.
    XImage* image = XGetImage(parts_->probe, parts_->window, 0, 0, unsigned(size.w),
                              unsigned(size.h), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return out;
    }
    out.w = size.w;
    out.h = size.h;
    out.pixels.resize(size_t(size.w) * size_t(size.h));
    for (int y = 0; y < size.h; ++y) {
        for (int x = 0; x < size.w; ++x) {
            out.pixels[size_t(y) * size_t(size.w) + size_t(x)] =
                uint32_t(XGetPixel(image, x, y) & 0xFFFFFF);
        }
    }
    // XGetImage allocates the image, and the caller has to free it.
    XDestroyImage(image);
    return out;
}

// Paints the last recorded list on a new surface, so nothing left from an earlier frame can hide a
// part the window failed to repaint.
Image X11Game::DrawnWhole() {
    const engine::DrawList& list = parts_->recorder->last;
    Image out;
    platform::SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(
        0, list.screenWidth, list.screenHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return out;
    }
    {
        // The inner scope destroys the drawer and then the renderer while the surface they use
        // still exists.
        platform::SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
        platform::SdlRenderer drawer(renderer.get(), *parts_->fonts, DOMINOES_ASSETS,
                                     [](std::string_view) {});
        drawer.Draw(list);
        // SDL may batch drawing commands; without the flush, some might not have reached the
        // surface when its pixels are read.
        SDL_RenderFlush(renderer.get());
    }
    out.w = surface->w;
    out.h = surface->h;
    out.pixels.resize(size_t(out.w) * size_t(out.h));
    for (int y = 0; y < out.h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond width
        // times four.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < out.w; ++x) {
            out.pixels[size_t(y) * size_t(out.w) + size_t(x)] = row[x] & 0xFFFFFF;
        }
    }
    return out;
}

bool X11Game::Logged(std::string_view part) const {
    // Searches only the lines the platform still keeps. The cast to a reference throws
    // std::bad_cast if the backend's system is of another type.
    const auto& lines = dynamic_cast<platform::SdlPlatform&>(backend_->System()).RecentLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

std::string X11Game::Log() const {
    std::string all;
    for (const std::string& line :
         dynamic_cast<platform::SdlPlatform&>(backend_->System()).RecentLines()) {
        all += line + "\n";
    }
    return all;
}

} // namespace reliability
