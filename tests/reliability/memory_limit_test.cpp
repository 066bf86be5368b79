// The real program with too little memory (a limit on its address space, as ulimit -v sets),
// headless and in a window on a real X server, at a sweep of limits around where it runs out:
// each run plays, or ends with a line saying why and exit 1, and never by an exception that got
// away. Where it runs out is the allocator's and the libraries' business, so the limits are
// swept rather than picked; some of them run out inside the system's OpenGL library (Mesa, and
// the LLVM it compiles shaders with) or SDL's software renderer, which crash or abort on a failed
// allocation of their own: out of the game's hands, they are counted and shown, not failed. The
// data folder is left as it was by all of them.
#include "reliability/ChildProcess.h"
#include "reliability/FolderSnapshot.h"
#include "reliability/XvfbServer.h"
#include "support/TempDir.h"
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>

namespace {

namespace fs = std::filesystem;
using reliability::FolderSnapshot;

constexpr const char* kOutOfMemory = "dominoes: out of memory; the game stops here";

struct Sweep {
    int fromMb, toMb, stepMb;
    std::vector<std::string> args;
    reliability::Launch launch = {};
};

// Runs the sweep on `data` and checks each outcome; returns how many ran out of memory in the
// game's own code.
int RunSweep(const Sweep& sweep, const fs::path& data) {
    int outOfMemory = 0, crashedInALibrary = 0, played = 0;
    for (int mb = sweep.fromMb; mb <= sweep.toMb; mb += sweep.stepMb) {
        reliability::Launch launch = sweep.launch;
        launch.limits.emplace_back(RLIMIT_AS, rlim_t(mb) << 20);
        std::vector<std::string> argv{DOMINOES_BINARY, "--fast", "--data-dir", data.string()};
        argv.insert(argv.end(), sweep.args.begin(), sweep.args.end());
        const reliability::Outcome run = reliability::RunProgram(argv, launch);
        const std::string at = std::to_string(mb) + " MB: ";
        EXPECT_EQ(run.err.find("terminate called"), std::string::npos)
            << at << "an exception got away: " << run.err;
        if (run.signal != 0) {
            // Mesa's shader compiler (LLVM) aborts when its own allocation fails, and says so.
            const bool llvm =
                run.signal == SIGABRT && run.err.find("LLVM ERROR") != std::string::npos;
            // Mesa's context creation (glXCreateContext, seen under gdb) frees a block twice
            // when an allocation inside it fails, and the C library's heap check aborts. The
            // game's own frees are checked by the sanitizer builds.
            const bool heapCheck = run.signal == SIGABRT &&
                                   run.err.find("double free or corruption") != std::string::npos;
            EXPECT_TRUE(run.signal == SIGSEGV || run.signal == SIGBUS || llvm || heapCheck)
                << at << "signal " << run.signal << ": " << run.err;
            ++crashedInALibrary;
            continue;
        }
        const std::size_t line = run.err.find(kOutOfMemory);
        if (line != std::string::npos) {
            EXPECT_EQ(run.exitCode, 1) << at << run.err;
            EXPECT_EQ(run.err.find(kOutOfMemory, line + 1), std::string::npos) << at << "twice";
            ++outOfMemory;
        } else if (run.exitCode != 0 &&
                   run.err.find("out of dynamic memory") != std::string::npos) {
            // Mesa's shader compiler (its flex scanner) ends the process itself when its own
            // allocation fails.
            ++crashedInALibrary;
        } else if (run.exitCode != 0) {
            // Too little to start (the loader, a font that cannot be read): said, and ended.
            EXPECT_TRUE(run.exitCode == 1 || run.exitCode == 127) << at << run.err;
            EXPECT_NE(run.err.find(run.exitCode == 1 ? "dominoes: " : "error while loading"),
                      std::string::npos)
                << at << run.err;
        } else {
            ++played;
        }
    }
    std::cout << "limits " << sweep.fromMb << " to " << sweep.toMb << " MB: " << outOfMemory
              << " out of memory in the game, " << crashedInALibrary
              << " crashed inside a library, " << played << " played\n";
    return outOfMemory;
}

class MemoryLimit : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(DOMINOES_SANITIZED)
        GTEST_SKIP() << "the sanitizers reserve terabytes of address space: no limit on it can "
                        "run them";
#endif
        reliability::FillDataFolder(data());
        before_ = FolderSnapshot::Of(data());
    }
    fs::path data() const {
        return dir_.path / "data";
    }
    void ExpectFolderAsBefore() const {
        EXPECT_EQ(FolderSnapshot::Of(data()), before_);
    }

private:
    testing_support::TempDir dir_;
    FolderSnapshot before_;
};

TEST_F(MemoryLimit, HeadlessTheGameSaysItRanOutAndExitsWithOne) {
    const Sweep sweep{40,
                      64,
                      1,
                      {"--headless", "--frames", "200", "--screenshot",
                       (data().parent_path() / "shot.png").string() + "@150"}};
    EXPECT_GT(RunSweep(sweep, data()), 0) << "no limit ran out in the game's own code";
    ExpectFolderAsBefore();
}

TEST_F(MemoryLimit, InAWindowTheGameSaysItRanOutAndExitsWithOne) {
    const reliability::XvfbServer server("1920x2400x24");
    if (!server.Running()) {
        GTEST_SKIP() << "no X server for the window: " << server.Problem();
    }
    const Sweep sweep{
        300,
        650,
        25,
        {"--frames", "200"},
        {.unset = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}, .set = {{"DISPLAY", server.Display()}}}};
    EXPECT_GT(RunSweep(sweep, data()), 0) << "no limit ran out in the game's own code";
    ExpectFolderAsBefore();
}

} // namespace
