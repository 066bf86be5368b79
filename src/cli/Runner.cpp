/*
 * Drives one run of the game from its start to its exit code. Run starts a session, calls Step
 * until it returns false, then returns what Finish reports. A step moves the platform's input, and
 * the autoplay's when it is on, into the world before the world's frame runs, then saves the
 * screenshots due. Round events go from the manager through the fanout to the trace and the tally,
 * whose match count feeds the autoplay and can end the run. World, stores and listeners live
 * together in Parts, whose member order fixes how they are built and torn down.
 */
#include "cli/Runner.h"
#include "app/GameManager.h"
#include "app/ProgressNotice.h"
#include "cli/AutoPlayer.h"
#include "cli/DataFolder.h"
#include "cli/Tally.h"
#include "cli/Trace.h"
#include "scenes/ManagerObject.h"
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace cli {

namespace {

// A byte file wins over a seed, and a seed over the system's bytes. Null comes back only when the
// file cannot be used, with the reason in *error.
std::unique_ptr<engine::ByteSource> MakeByteSource(const Options& o, std::string* error) {
    if (!o.randomBytesFile.empty()) {
        std::vector<uint8_t> bytes;
        if (const std::string problem = engine::FileByteSource::ReadFile(o.randomBytesFile, bytes);
            !problem.empty()) {
            *error = "random byte file '" + o.randomBytesFile + "' " + problem;
            return nullptr;
        }
        // Running out ends the process with code 3 from inside the draw, so Finish does not run
        // and no byte is made up.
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

// The seed for the ordinary integers: the one given, or eight system bytes with the first in the
// top place, so 0x01 then 0x02 gives 0x0102 after two turns.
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
        // A shot for frame 100 in a run that ended at 60 was never tried. Shots at or below
        // framesRun were tried in Step, which reports its own failures.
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
    // Printed text may still sit in the buffer, so a full disk can first show up at this flush.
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

// Members are built top to bottom and destroyed bottom to top. The world takes pointers to the
// stores, the byte source and the integers, so these must stay above it.
struct GameSession::Parts {
    Parts(const Options& options, engine::Backend& backend,
          std::unique_ptr<engine::ByteSource> strong)
        : data(OpenDataFolder(
              backend.System().facts.dataDir, backend.System().facts.lastingStorage,
              [&backend](const std::string& line) { backend.System().Log(line); },
              backend.System().facts.storageHeldElsewhere)),
          bytes(std::move(strong)), ints(IntSeed(options)),
          world({&backend.Text(), &backend.Audio(), &backend.System(), &data.prefs, bytes.get(),
                 &ints, &data.records, &data.match},
                options.fast) {}

    DataFolder data; // locked for the run, its stores loaded

    std::unique_ptr<engine::ByteSource> bytes;
    engine::IntRandom ints;
    engine::World world;
    // Following the play: the trace file and the autoplay's tally hear every round event.
    EventFanout fanout;
    // Declared before the trace, which writes through the bare pointer, so the file closes after
    // the trace is gone.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile{nullptr, std::fclose};
    std::unique_ptr<Trace> trace;
    std::unique_ptr<Tally> tally;
    std::unique_ptr<AutoPlayer> autoPlayer;
    engine::DrawList list;
    std::vector<engine::PointerEvent> events;
    std::vector<engine::KeyEvent> keys;
};

// Both references are kept, not copied: the options and the backend must outlive the session.
GameSession::GameSession(const Options& options, engine::Backend& backend)
    : options_(options), backend_(backend) {}

GameSession::~GameSession() {
    // The fanout sits below the world in Parts and is destroyed first, so the manager must let go
    // of it before the teardown begins.
    if (GameManager* manager = parts_ ? ManagerOf(parts_->world) : nullptr) {
        manager->roundEvents = nullptr; // the listeners end with this run
    }
}

std::unique_ptr<GameSession> GameSession::Start(const Options& options, engine::Backend& backend,
                                                const GameHooks& hooks, int* exitCode) {
    std::string error;
    auto bytes = MakeByteSource(options, &error); // before anything is written
    if (!bytes) {
        std::fprintf(stderr, "dominoes: %s\n", error.c_str());
        *exitCode = 1;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // destroys the session and with it the Parts.
    std::unique_ptr<GameSession> session(new GameSession(options, backend));
    session->parts_ = std::make_unique<Parts>(options, backend, std::move(bytes));
    Parts& p = *session->parts_;
    if (p.data.importFinished) { // a progress file the last run was loading is in place now
        backend.System().AddNotice({"progressLoaded", "progressLoaded_detail"});
    }
    p.world.SetScreenPixels(backend.ScreenWidth(), backend.ScreenHeight());
    hooks.registerScenes(p.world);
    std::string first = options.scene.empty() ? hooks.firstScene : options.scene;
    if (!p.world.scenes().HasScene(first)) {
        std::fprintf(stderr, "dominoes: unknown scene '%s'\n", first.c_str());
        *exitCode = 2;
        return nullptr;
    }
    // A scene picked by --scene may need the persistent object that the skipped first scene would
    // have led to, so it is built before that scene loads.
    if (!options.scene.empty() && hooks.buildPersistent && options.scene != hooks.firstScene) {
        hooks.buildPersistent(p.world);
    }
    p.world.scenes().LoadScene(first);
    p.world.scenes().ApplyPendingScene();

    if (!options.traceFile.empty()) {
        p.traceFile.reset(Trace::Open(options.traceFile));
        if (!p.traceFile) {
            std::fprintf(stderr, "dominoes: cannot write trace file '%s'\n",
                         options.traceFile.c_str());
            *exitCode = 1;
            return nullptr;
        }
        p.trace = std::make_unique<Trace>(p.world, p.traceFile.get());
        p.fanout.listeners.push_back(p.trace.get());
    }
    // Looked up after the scene is applied, and it may be null: the tally then starts from 0
    // diamonds and hears no events.
    GameManager* manager = ManagerOf(p.world);
    p.tally = std::make_unique<Tally>(manager != nullptr ? manager->diamonds_ : 0);
    p.fanout.listeners.push_back(p.tally.get());
    if (manager != nullptr) {
        manager->roundEvents = &p.fanout;
    }
    if (options.autoplay) {
        // Without --seed the autoplay is given 1, though the game's own bytes and integers then
        // come from the system.
        p.autoPlayer = std::make_unique<AutoPlayer>(
            p.world, AutoPlayer::Settings{options.pips, options.fast, options.seed.value_or(1),
                                          options.watchReplays});
    }
    *exitCode = 0;
    return session;
}

engine::World& GameSession::World() {
    return parts_->world;
}

void GameSession::StorageLost() {
    using NotKept = engine::PreferenceStore::NotKept;
    engine::PreferenceStore& prefs = parts_->data.prefs;
    if (prefs.notKept() != NotKept::No) {
        return; // already keeping nothing, and already said
    }
    // The three stores switch together, because the test above asks only the preferences. A second
    // call therefore neither logs nor shows anything.
    prefs.KeepInMemory(NotKept::NoLastingStorage);
    parts_->data.records.KeepInMemory(NotKept::NoLastingStorage);
    parts_->data.match.KeepInMemory(NotKept::NoLastingStorage);
    backend_.System().Log("preferences: the platform's storage went away; progress will not be "
                          "kept from now on");
    if (GameManager* manager = ManagerOf(parts_->world)) {
        if (auto* notice = manager->node().GetComponentInChildren<ProgressNotice>()) {
            notice->Show(ProgressNotice::ReasonCode(NotKept::NoLastingStorage));
        }
    }
}

// The report runs first, whatever exitCode_ holds, so lost output is named even after a failed
// screenshot.
int GameSession::Finish() {
    return ReportUnwritten(options_, framesRun_, parts_->trace.get()) ? 1 : exitCode_;
}

bool GameSession::Step(double realSeconds) {
    Parts& p = *parts_;
    ++frame_;
    // The count goes up before the test: with a limit of 3, calls one to three run frames and the
    // fourth returns false. A limit of 0 runs none, and a negative one never stops the run.
    if (options_.frames >= 0 && frame_ > options_.frames) {
        return false;
    }
    p.events.clear();
    if (!backend_.PollEvents(p.events)) {
        return false;
    }
    p.keys.clear();
    backend_.TakeKeyEvents(p.keys);
    for (const auto& k : p.keys) {
        p.world.input().QueueKey(k);
    }
    // The autoplay gets the same event list the platform filled, so it must step before that list
    // is queued below.
    if (p.autoPlayer) {
        p.autoPlayer->matchesFinished = p.tally->matches();
        p.autoPlayer->Step(p.events);
    }
    for (const auto& e : p.events) {
        p.world.input().QueuePointer(e);
    }
    p.world.input().SetFocused(backend_.HasFocus());
    if (backend_.ScreenWidth() != p.world.screen().PixelWidth() ||
        backend_.ScreenHeight() != p.world.screen().PixelHeight()) {
        p.world.SetScreenPixels(backend_.ScreenWidth(), backend_.ScreenHeight());
    }
    const bool drawing = !options_.headless;
    const bool shot = WantsShot(options_, frame_);
    // The callback captures this call's locals by reference, so it is set anew each step, before
    // the frame that uses it. A headless run builds the draw list just for frames with a shot.
    p.world.onDraw = [&](engine::World& w) {
        if (drawing || shot) {
            w.BuildDrawList(p.list);
        }
        if (drawing) {
            backend_.Present(p.list);
        }
    };
    p.world.Frame(realSeconds);
    // Set only after a full frame, so a step that stops early is not counted as run.
    framesRun_ = frame_;
    for (const auto& s : options_.screenshots) {
        // Saved from the list this frame built. A failure does not stop the run but turns its exit
        // code to 1.
        if (s.frame == frame_ && !backend_.SaveScreenshot(p.list, s.path)) {
            std::fprintf(stderr, "dominoes: cannot write screenshot '%s'\n", s.path.c_str());
            exitCode_ = 1;
        }
    }
    // A match limit of 0 means none. The summary is printed on this path alone, not when the
    // window closes or the frame limit ends the run.
    if (options_.autoplay && options_.matches > 0 && p.tally->matches() >= options_.matches) {
        std::printf("%s\n", p.tally->Summary().c_str());
        return false;
    }
    return true;
}

int Run(const Options& options, engine::Backend& backend, const GameHooks& hooks) {
    int exitCode = 0;
    auto session = GameSession::Start(options, backend, hooks, &exitCode);
    if (!session) {
        return exitCode;
    }
    // The clock starts just before the loop, so loading time is not counted in the first step.
    auto last = std::chrono::steady_clock::now();
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (!session->Step(std::chrono::duration<double>(now - last).count())) {
            break;
        }
        last = now;
        if (!options.fast) {
            backend.WaitForNextFrame(session->World().scheduler().SecondsToNextTimedWait());
            if (options.headless) {
                // No display paces a headless run, so it is held to about 60 steps a second. The
                // time counts from the step's start: after 5 ms of work about 11.7 ms of sleep
                // remain, and after 20 ms none.
                std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
            }
        }
    }
    return session->Finish();
}

} // namespace cli
