// Many matches in one process, played by the built-in player through the real pointer, with
// the round's bookkeeping checked after every frame and the memory compared across them.
#include "app/GameManager.h"
#include "cli/AutoPlayer.h"
#include "cli/Tally.h"
#include "reliability/RoundWatch.h"
#include "reliability/SceneWorld.h"
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using reliability::RoundWatch;
using reliability::SceneWorld;

// Resident memory of this process in bytes.
long ResidentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// A match to a target of one point mostly lasts a round, so a soak passes through many match
// ends: the result panel, the restart and home buttons, the menu and a new deal.
constexpr int kTargetScore = 1;
constexpr int kMemoryFrom = 10; // matches played before the first memory reading
constexpr long kFramesPerMatchLimit = 30000;

} // namespace

TEST(Soak, ManyMatchesKeepTheRoundsSoundAndTheMemoryFlat) {
    SceneWorld sw(20240601);
    RoundWatch watch;
    cli::Tally tally(0);
    cli::EventFanout fanout;
    fanout.listeners = {&watch, &tally};
    ASSERT_NE(GameManager::Instance, nullptr);
    GameManager::Instance->roundEvents = &fanout;
    GameManager::Instance->scoreToWin = kTargetScore;
    cli::AutoPlayer player(sw.w(), {false, true, 99});

    const auto started = std::chrono::steady_clock::now();
    long memoryAtFrom = 0;
    std::vector<engine::PointerEvent> events;
    const long frameLimit = kFramesPerMatchLimit * DOMINOES_SOAK_MATCHES;
    for (long frame = 0; watch.matches < DOMINOES_SOAK_MATCHES; ++frame) {
        ASSERT_LT(frame, frameLimit) << "only " << watch.matches << " matches";
        events.clear();
        player.matchesFinished = watch.matches;
        player.Step(events);
        for (const auto& e : events) {
            sw.w().input().QueuePointer(e);
        }
        sw.w().Frame();
        const std::string broken = watch.CheckFrame(sw.w());
        ASSERT_EQ(broken, "") << "frame " << frame << ", match " << watch.matches << "\n"
                              << sw.RecentLog();
        if (memoryAtFrom == 0 && watch.matches == kMemoryFrom) {
            memoryAtFrom = ResidentBytes();
        }
    }
    const long memoryAtEnd = ResidentBytes();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: %d matches, %d rounds, %ld checked frames in %.1f s (%.0f matches/min); "
                "resident memory %ld KiB after match %d, %ld KiB after match %d\n",
                watch.matches, watch.rounds, watch.checkedFrames, seconds,
                watch.matches * 60.0 / seconds, memoryAtFrom / 1024, kMemoryFrom,
                memoryAtEnd / 1024, watch.matches);
    EXPECT_LE(watch.rounds - watch.roundEnds, 1) << "every round but the last one ended";
    EXPECT_GE(watch.roundEnds, watch.matches);
    if (DOMINOES_SOAK_MATCHES > kMemoryFrom) {
        EXPECT_LT(memoryAtEnd - memoryAtFrom, 8L << 20) << "memory grows with the matches played";
    }
}
