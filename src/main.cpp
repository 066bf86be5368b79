// Parses the command line, picks a backend and runs the game.
#include "cli/AssetCheck.h"
#include "cli/CommandLine.h"
#include "cli/ProcessGuard.h"
#include "cli/ProgressCommand.h"
#include "cli/Runner.h"
#include "cli/TraceCheck.h"
#include "platform/MakeBackend.h"
#include "platform/SdlPlatform.h"
#include "scenes/Scenes.h"
#include <cstdio>
#include <filesystem>
#if defined(__EMSCRIPTEN__)
#include "platform/BrowserLoop.h"
#include "platform/BrowserPage.h"
#endif

namespace {

// The assets sit beside the executable in a build, or under share/ once installed; in the
// browser, the page's preloaded files are mounted at /assets.
std::string FindAssets() {
    namespace fs = std::filesystem;
#if defined(__EMSCRIPTEN__)
    return fs::exists("/assets/Texts.csv") ? "/assets" : std::string();
#else
    std::error_code ec;
    // The link names the running program itself, so the search does not depend on the current
    // folder. Where it cannot be read, the empty result makes main stop with a message.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    // For /usr/bin/dominoes this tries /usr/bin/assets, then /usr/share/dominoes/assets; the first
    // one holding Texts.csv wins.
    for (const fs::path& candidate : {exe.parent_path() / "assets",
                                      exe.parent_path().parent_path() / "share/dominoes/assets"}) {
        // With an error code passed in, a folder that cannot be looked into counts as absent
        // instead of throwing.
        if (fs::exists(candidate / "Texts.csv", ec)) {
            return candidate.string();
        }
    }
    return {};
#endif
}

} // namespace

// The checks come before the game is built, so help, version, trace checks and progress commands
// leave before a backend is made. A command line that is refused exits with 2, missing assets or a
// failed backend with 1.
int main(int argc, char** argv) {
    cli::GuardProcess();
#if defined(__EMSCRIPTEN__)
    // The address's options are the player's: one the game cannot take is left out, and said.
    std::vector<std::string> ignored;
    // What is left out lands in `ignored`; it is reported further down, once the backend's
    // platform is there to log it.
    const cli::ParseResult parsed = cli::ParseLeniently(
        {argv + 1, argv + argc}, platform::page::AddressOptions(), SceneNames(), ignored);
#else
    const cli::ParseResult parsed = cli::Parse({argv + 1, argv + argc});
#endif
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dominoes: %s\n%s\n", parsed.error.c_str(), cli::kUsageHint);
        return 2;
    }
    const cli::Options& options = parsed.options;
    // Help and version are answered before CheckOptions, so they still work beside options it
    // would refuse.
    if (options.help) {
        std::fputs(cli::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("dominoes %s\n", DOMINOES_VERSION);
        return 0;
    }
    if (const std::string bad = cli::CheckOptions(options, SceneNames()); !bad.empty()) {
        std::fprintf(stderr, "dominoes: %s\n%s\n", bad.c_str(), cli::kUsageHint);
        return 2;
    }
#if !defined(__EMSCRIPTEN__)
    if (!options.verifyTraceFile.empty()) {
        return cli::RunTraceCheck(options); // no window, no game
    }
#endif
    if (!options.screenshots.empty() || !options.traceFile.empty() || !options.exportFile.empty() ||
        !options.importFile.empty()) {
        // Worked out for CheckOutputs and the progress command; the backend is given the option as
        // typed, and BackendCore resolves an empty one itself.
        const std::string dataDir =
            options.dataDir.empty() ? platform::DefaultDataDir() : options.dataDir;
        if (const std::string bad = cli::CheckOutputs(options, dataDir); !bad.empty()) {
            std::fprintf(stderr, "dominoes: %s\n%s\n", bad.c_str(), cli::kUsageHint);
            return 2;
        }
#if !defined(__EMSCRIPTEN__)
        if (!options.exportFile.empty() || !options.importFile.empty()) {
            return cli::RunProgressCommand(options, dataDir); // no window, no game
        }
#endif
    }
    const std::string assets = FindAssets();
    if (assets.empty()) {
        std::fputs(
            "dominoes: cannot find the assets folder (assets/Texts.csv beside the program)\n",
            stderr);
        return 1;
    }
    if (const std::string bad = cli::CheckPictures(assets, cli::ShippedPictures()); !bad.empty()) {
        std::fprintf(stderr, "dominoes: %s\n", bad.c_str());
        return 1;
    }
    platform::BackendOptions backendOptions;
    backendOptions.headless = options.headless;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    backendOptions.assetsDir = assets;
    backendOptions.dataDir = options.dataDir;
    backendOptions.language = options.language;
    backendOptions.vsync = !options.fast;
    std::string error;
    auto backend = platform::MakeBackend(backendOptions, &error);
    if (!backend) {
        std::fprintf(stderr, "dominoes: %s\n", error.c_str());
        return 1;
    }
    const ManagerOptions testers{options.internalTest, options.debugOverlay, options.rules};
    // The hooks copy `testers`, so these callbacks do not refer to a local of main, which in the
    // browser returns while the game goes on.
    const cli::GameHooks hooks{[testers](engine::World& w) { RegisterAllScenes(w, testers); },
                               FirstSceneName(),
                               [testers](engine::World& w) {
                                   BuildPersistentObjects(w, testers);
                               }};
#if defined(__EMSCRIPTEN__)
    // What the page keeps running after main returns; the session ends before its backend.
    struct Running {
        // Members are destroyed last to first, so this order is what ends the session before the
        // backend; the options outlast both. Keep it when adding a member.
        cli::Options options;
        std::unique_ptr<engine::Backend> backend;
        std::unique_ptr<cli::GameSession> session;
    };
    // This reference stays good when `backend` is moved into Running below, since the pointer
    // moves and the object does not. The facts are set before the session starts, so they are in
    // place from its first step.
    engine::Platform& page = backend->System();
    page.facts.lastingStorage = platform::page::KeepsStorage();
    page.facts.storageHeldElsewhere = platform::page::StorageHeldElsewhere();
    page.facts.inBrowser = true;
    page.facts.progressFiles = true; // the page downloads them and picks them
    for (const std::string& line : ignored) {
        page.Log("address option left out: " + line);
    }
    if (!ignored.empty()) {
        page.AddNotice({"optionIgnored", "optionIgnored_detail"});
    }
    // The session is left null at first because Start is given the options and backend at their
    // final place in Running. From here on the local `backend` is null.
    auto running = std::make_shared<Running>(Running{options, std::move(backend), nullptr});
    int exitCode = 0;
    running->session =
        cli::GameSession::Start(running->options, *running->backend, hooks, &exitCode);
    if (!running->session) {
        return exitCode;
    }
    running->session->World().scenes().AddSceneLoadedListener(platform::ReportSceneToPage);
    // The callbacks use a plain pointer; the `running` handed over with them is what holds the
    // object once main's own share is gone.
    Running* r = running.get();
    platform::RunInBrowser({[r](double seconds) { return r->session->Step(seconds); },
                            [r] { return r->session->Finish(); },
                            [r] { r->session->StorageLost(); },
                            [r] {
                                // The scheduler's next timed wait goes into the answer, since a
                                // rest that ran past it would make that wait end late.
                                return r->backend->QuietSeconds(
                                    r->session->World().scheduler().SecondsToNextTimedWait());
                            },
                            [r] { r->backend->RestoreDrawing(); }, running, options.fast});
    return 0;
#else
    return cli::Run(options, *backend, hooks);
#endif
}
