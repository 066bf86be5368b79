// The region presenter against a model of what it drives: Mesa's back buffer, which takes the
// window's size on the server only when it is drawn into after a swap, and an X server that
// refuses a copy reaching outside that buffer. Whatever SDL and the server say, and in whatever
// order they come to say it, no copy leaves the buffer, and a frame is shown by copying only
// when it was drawn into a buffer of its own size. (The game under a real X server: see
// tests/reliability/x11_window_test.cpp.)
#include "platform/RegionPresenter.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::PixelBox;
using platform::PixelSize;
using platform::RegionPresenter;

struct Model {
    PixelSize server{540, 960};
    PixelSize buffer{540, 960};
    bool stale = false; // swapped since last drawn into
    // Set between the presenter's two looks at the server, as a window being dragged does.
    PixelSize serverWhileDrawing{};
    int swaps = 0;
    std::vector<PixelBox> copies; // top-left origin, as the buffer holds them
    std::vector<std::string> outside;

    RegionPresenter Presenter() {
        RegionPresenter::Window window;
        window.copy = [this](int x, int y, int w, int h) {
            if (x < 0 || y < 0 || x + w > buffer.w || y + h > buffer.h) {
                outside.push_back(std::to_string(w) + "x" + std::to_string(h) + " at " +
                                  std::to_string(x) + "," + std::to_string(y) + " of " +
                                  std::to_string(buffer.w) + "x" + std::to_string(buffer.h));
            }
            copies.push_back({x, buffer.h - y - h, x + w, buffer.h - y});
        };
        window.swap = [this] {
            stale = true;
            ++swaps;
            return true;
        };
        window.serverSize = [this] {
            return server;
        };
        return RegionPresenter(std::move(window));
    }

    // One frame of `output` pixels (SDL's size) that changed in `changed` as the game shows it:
    // false when it had to be drawn whole.
    bool Frame(RegionPresenter& presenter, PixelSize output, PixelBox changed) {
        copies.clear();
        swaps = 0;
        const bool over = presenter.BeginFrame(output);
        if (serverWhileDrawing.w > 0) {
            server = serverWhileDrawing;
            serverWhileDrawing = {};
        }
        if (stale) { // the first drawing after a swap
            buffer = server;
            stale = false;
        }
        const PixelBox whole{0, 0, output.w, output.h};
        const PixelBox drawn = over ? changed : whole;
        presenter.Show(output, std::vector<PixelBox>{drawn});
        return over;
    }
};

TEST(RegionPresenter, CopiesOnlyTheChangedRegionsOnceTheSizesAgree) {
    Model m;
    RegionPresenter presenter = m.Presenter();
    EXPECT_FALSE(m.Frame(presenter, {540, 960}, {}));
    EXPECT_EQ(m.swaps, 1) << "before the first frame is drawn";
    EXPECT_EQ(m.copies, (std::vector<PixelBox>{{0, 0, 540, 960}}));
    EXPECT_TRUE(m.Frame(presenter, {540, 960}, {10, 20, 30, 40}));
    EXPECT_EQ(m.swaps, 0);
    EXPECT_EQ(m.copies, (std::vector<PixelBox>{{10, 20, 30, 40}}));
    EXPECT_FALSE(presenter.ServerMoved());
    EXPECT_EQ(m.outside, std::vector<std::string>{});
}

// A presenter that has shown its first frame, of 540x960.
RegionPresenter Started(Model& m) {
    RegionPresenter presenter = m.Presenter();
    m.Frame(presenter, {540, 960}, {});
    return presenter;
}

TEST(RegionPresenter, ACopyNeverLeavesTheBufferWhateverTheSizesSay) {
    struct Case {
        const char* what;
        PixelSize server;             // after the change
        PixelSize output;             // SDL's size after it
        PixelSize serverWhileDrawing; // a change during the first frame after it
        bool copiedWhole;             // the first frame after it
        bool drawnAgain;              // the next one at once, even if it looks the same
    } cases[] = {
        {"taller by a pixel", {540, 961}, {540, 961}, {}, true, false},
        {"larger", {600, 1000}, {600, 1000}, {}, true, false},
        {"smaller", {400, 700}, {400, 700}, {}, true, false},
        {"SDL ahead of the server", {540, 960}, {600, 1000}, {}, false, false},
        {"the server ahead of SDL", {600, 1000}, {540, 960}, {}, false, false},
        {"the server changed while drawing", {600, 1000}, {600, 1000}, {700, 1200}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        RegionPresenter presenter = Started(m);
        m.Frame(presenter, {540, 960}, {0, 900, 540, 960});
        m.server = c.server;
        presenter.Forget(); // the window event
        m.serverWhileDrawing = c.serverWhileDrawing;
        EXPECT_FALSE(m.Frame(presenter, c.output, {0, 900, c.output.w, c.output.h}));
        EXPECT_EQ(m.copies.size(), c.copiedWhole ? 1u : 0u);
        EXPECT_EQ(presenter.ServerMoved(), c.drawnAgain);
        // However long SDL and the server disagree, regions are never copied.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m.Frame(presenter, c.output, {0, 900, c.output.w, c.output.h}),
                      c.copiedWhole);
        }
        EXPECT_EQ(m.outside, std::vector<std::string>{});
    }
}

TEST(RegionPresenter, AFrameShownInDoubtIsDrawnAgainWhenTheServerComesToAgree) {
    Model m;
    RegionPresenter presenter = Started(m);
    presenter.Forget();
    m.Frame(presenter, {1920, 2400}, {}); // full screen as SDL has it; nobody resized the window
    EXPECT_TRUE(m.copies.empty());
    EXPECT_FALSE(presenter.ServerMoved()) << "nothing to draw while the server stays";
    m.server = {1920, 2400};
    EXPECT_TRUE(presenter.ServerMoved());
    EXPECT_FALSE(m.Frame(presenter, {1920, 2400}, {}));
    EXPECT_EQ(m.copies, (std::vector<PixelBox>{{0, 0, 1920, 2400}}));
    EXPECT_FALSE(presenter.ServerMoved());
    EXPECT_TRUE(m.Frame(presenter, {1920, 2400}, {5, 5, 9, 9}));
    EXPECT_EQ(m.outside, std::vector<std::string>{});
}

} // namespace
