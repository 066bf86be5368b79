// The real program when the system refuses it something: no display for its window, a limit on
// the size of the files it writes. It says what happened, and the data folder keeps what it had.
#include "reliability/ChildProcess.h"
#include "reliability/FolderSnapshot.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using reliability::FolderSnapshot;

// A display number no X server listens on.
std::string DisplayWithoutServer() {
    for (int n = 4000;; ++n) {
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
            return ":" + std::to_string(n);
        }
    }
}

TEST(NoDisplay, TheWindowedGameSaysWhyItHasNoWindowAndLeavesTheDataFolderAlone) {
    testing_support::TempDir dir;
    const fs::path kept = dir.path / "kept";
    reliability::FillDataFolder(kept);
    const FolderSnapshot before = FolderSnapshot::Of(kept);
    ASSERT_FALSE(before.files.empty());
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> set;
        std::string says;
    };
    const std::string nowhere = DisplayWithoutServer();
    const Case cases[] = {
        {"DISPLAY unset", {}, "cannot open a window: DISPLAY is not set"},
        {"no server at DISPLAY",
         {{"DISPLAY", nowhere}},
         "cannot open a window: no display answers at DISPLAY='" + nowhere + "'"},
    };
    for (const Case& c : cases) {
        // The run's driver is SDL's choice, as a player's is; not the suite's dummy one. The
        // D-Bus connection SDL's X11 driver opens leaks a kilobyte in a bare SDL program too:
        // the sanitizers keep every other check.
        reliability::Launch launch{.unset = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"},
                                   .set = c.set};
        launch.set.emplace_back("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1");
        for (const fs::path& data : {dir.path / "fresh", kept}) {
            const reliability::Outcome run = reliability::RunProgram(
                {DOMINOES_BINARY, "--fast", "--frames", "30", "--data-dir", data.string()}, launch);
            EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.err;
            EXPECT_NE(run.err.find("dominoes: " + c.says), std::string::npos)
                << c.what << ": " << run.err;
        }
        EXPECT_FALSE(fs::exists(dir.path / "fresh")) << c.what << ": the data folder was made";
        EXPECT_EQ(FolderSnapshot::Of(kept), before) << c.what << ": the data folder was touched";
    }
}

// A write past the limit on file sizes (ulimit -f) fails like any other: the game plays on and
// ends as a run whose saves fail for any other reason does, and the stores keep what they held.
TEST(FileSizeLimit, AWritePastTheLimitFailsAndTheGamePlaysOn) {
    testing_support::TempDir dir;
    const fs::path limited = dir.path / "limited";
    reliability::FillDataFolder(limited);
    const fs::path readOnly = dir.path / "read-only";
    fs::copy(limited, readOnly);
    const FolderSnapshot before = FolderSnapshot::Of(limited);
    ASSERT_TRUE(before.files.contains("match.json"));
    const auto play = [](const fs::path& data, const reliability::Launch& launch) {
        const std::string program = launch.unprivileged
                                        ? reliability::ProgramForAnyUser(DOMINOES_BINARY)
                                        : std::string(DOMINOES_BINARY);
        return reliability::RunProgram({program, "--headless", "--fast", "--autoplay", "--frames",
                                        "3000", "--seed", "5", "--data-dir", data.string()},
                                       launch);
    };
    // Every store is larger than the limit, so every save fails.
    const reliability::Outcome run = play(limited, {.limits = {{RLIMIT_FSIZE, 100}}});
    EXPECT_EQ(run.signal, 0) << "the file-size signal ended the game";
    std::size_t failed = 0;
    for (std::size_t at = run.err.find("(File too large)"); at != std::string::npos;
         at = run.err.find("(File too large)", at + 1)) {
        ++failed;
    }
    EXPECT_GE(failed, 2U) << "the game played on past the first failed save: " << run.err;
    EXPECT_NE(run.err.find("match.json.tmp-"), std::string::npos) << run.err;
    EXPECT_EQ(FolderSnapshot::Of(limited).Stores(), before.Stores());

    // The same play where no save can be made at all: a folder its owner cannot write.
    testing_support::HandOver(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    const reliability::Outcome reference = play(readOnly, {.unprivileged = true});
    EXPECT_NE(reference.err.find("Permission denied"), std::string::npos) << reference.err;
    EXPECT_EQ(run.exitCode, reference.exitCode) << run.err;
}

} // namespace
