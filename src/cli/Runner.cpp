#include "cli/Runner.h"
#include "app/GameManager.h"
#include "cli/AutoPlayer.h"
#include "cli/DataFolder.h"
#include "cli/Tally.h"
#include "cli/Trace.h"
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace cli {

namespace {

std::unique_ptr<engine::ByteSource> MakeByteSource(const Options& o, std::string* error) {
    if (!o.randomBytesFile.empty()) {
        std::vector<uint8_t> bytes;
        if (const std::string problem = engine::FileByteSource::ReadFile(o.randomBytesFile, bytes);
            !problem.empty()) {
            *error = "random byte file '" + o.randomBytesFile + "' " + problem;
            return nullptr;
        }
        return std::make_unique<engine::FileByteSource>(std::move(bytes), [] {
            std::fputs("dominoes: random byte file exhausted\n", stderr);
            std::exit(3);
        });
    }
    if (o.seed) {
        return std::make_unique<engine::SeededByteSource>(*o.seed);
    }
    return std::make_unique<engine::SystemByteSource>();
}

uint64_t IntSeed(const Options& o) {
    if (o.seed) {
        return *o.seed;
    }
    engine::SystemByteSource os;
    uint64_t seed = 0;
    for (int i = 0; i < 8; ++i) {
        seed = (seed << 8) | os.NextByte();
    }
    return seed;
}

// Output the command line asked for that did not get out; true when there was any.
bool ReportUnwritten(const Options& o, long framesRun, const Trace* trace) {
    bool any = false;
    for (const auto& s : o.screenshots) {
        if (s.frame > framesRun) {
            std::fprintf(stderr,
                         "dominoes: screenshot '%s' not taken: the run ended at frame %ld\n",
                         s.path.c_str(), framesRun);
            any = true;
        }
    }
    if (trace && !trace->writeError().empty()) {
        std::fprintf(stderr, "dominoes: cannot write trace file '%s': %s\n", o.traceFile.c_str(),
                     trace->writeError().c_str());
        any = true;
    }
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "dominoes: cannot write to the standard output: %s\n",
                     std::strerror(errno));
        any = true;
    }
    return any;
}

bool WantsShot(const Options& o, long frame) {
    for (const auto& s : o.screenshots) {
        if (s.frame == frame) {
            return true;
        }
    }
    return false;
}

} // namespace

int Run(const Options& options, engine::Backend& backend, const GameHooks& hooks) {
    engine::Platform& system = backend.System();
    std::string error;
    auto bytes = MakeByteSource(options, &error); // before anything is written
    if (!bytes) {
        std::fprintf(stderr, "dominoes: %s\n", error.c_str());
        return 1;
    }
    DataFolder data =
        OpenDataFolder(system.facts.dataDir, [&](const std::string& line) { system.Log(line); });
    engine::IntRandom ints(IntSeed(options));
    engine::World world({&backend.Text(), &backend.Audio(), &system, &data.prefs, bytes.get(),
                         &ints, &data.records},
                        options.fast);
    world.SetScreenPixels(backend.ScreenWidth(), backend.ScreenHeight());
    hooks.registerScenes(world);
    std::string first = options.scene.empty() ? hooks.firstScene : options.scene;
    if (!world.HasScene(first)) {
        std::fprintf(stderr, "dominoes: unknown scene '%s'\n", first.c_str());
        return 2;
    }
    if (!options.scene.empty() && hooks.buildPersistent && options.scene != hooks.firstScene) {
        hooks.buildPersistent(world);
    }
    world.LoadScene(first);
    world.ApplyPendingScene();

    // Following the play: the trace file and the autoplay's tally hear every round event.
    EventFanout fanout;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile(nullptr, std::fclose);
    std::unique_ptr<Trace> trace;
    if (!options.traceFile.empty()) {
        traceFile.reset(Trace::Open(options.traceFile));
        if (!traceFile) {
            std::fprintf(stderr, "dominoes: cannot write trace file '%s'\n",
                         options.traceFile.c_str());
            return 1;
        }
        trace = std::make_unique<Trace>(world, traceFile.get());
        fanout.listeners.push_back(trace.get());
    }
    Tally tally(GameManager::Instance ? GameManager::Instance->diamonds_ : 0);
    fanout.listeners.push_back(&tally);
    if (GameManager::Instance) {
        GameManager::Instance->roundEvents = &fanout;
    }
    std::unique_ptr<AutoPlayer> autoPlayer;
    if (options.autoplay) {
        autoPlayer = std::make_unique<AutoPlayer>(
            world, AutoPlayer::Settings{options.pips, options.fast, options.seed.value_or(1)});
    }

    engine::DrawList list;
    const bool drawing = !options.headless;
    std::vector<engine::PointerEvent> events;
    std::vector<engine::KeyEvent> keys;
    auto last = std::chrono::steady_clock::now();
    int exitCode = 0;
    long framesRun = 0;
    for (long frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
        events.clear();
        keys.clear();
        if (!backend.PollEvents(events)) {
            break;
        }
        backend.TakeKeyEvents(keys);
        for (const auto& k : keys) {
            world.QueueKey(k);
        }
        if (autoPlayer) {
            autoPlayer->matchesFinished = tally.matches();
            autoPlayer->Step(events);
        }
        for (const auto& e : events) {
            world.QueuePointer(e);
        }
        if (backend.ScreenWidth() != world.ScreenPixelWidth() ||
            backend.ScreenHeight() != world.ScreenPixelHeight()) {
            world.SetScreenPixels(backend.ScreenWidth(), backend.ScreenHeight());
        }
        const bool shot = WantsShot(options, frame);
        world.onDraw = [&](engine::World& w) {
            if (drawing || shot) {
                w.BuildDrawList(list);
            }
            if (drawing) {
                backend.Present(list);
            }
        };
        const auto now = std::chrono::steady_clock::now();
        world.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        framesRun = frame;
        for (const auto& s : options.screenshots) {
            if (s.frame == frame && !backend.SaveScreenshot(list, s.path)) {
                std::fprintf(stderr, "dominoes: cannot write screenshot '%s'\n", s.path.c_str());
                exitCode = 1;
            }
        }
        if (options.autoplay && options.matches > 0 && tally.matches() >= options.matches) {
            std::printf("%s\n", tally.Summary().c_str());
            break;
        }
        if (!options.fast) {
            backend.WaitForNextFrame();
            if (options.headless) {
                std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
            }
        }
    }
    if (GameManager::Instance) {
        GameManager::Instance->roundEvents = nullptr; // the listeners end with this run
    }
    return ReportUnwritten(options, framesRun, trace.get()) ? 1 : exitCode;
}

} // namespace cli
