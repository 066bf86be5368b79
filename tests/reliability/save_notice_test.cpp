// Every failed save is told: a full disk, a folder the game may not write, too few file
// handles, the folder renamed while the game runs. The first save that fails shows the notice
// with the reason in the player's language, later failures add nothing, and the save that lands
// again says so. Each case meets the real failure in a child process of its own (limits, a
// user without root's powers, a small file system of its own), with the real manager object.
#include "app/GameManager.h"
#include "app/ProgressNotice.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "scenes/ManagerObject.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "texts/GameTextsContainer.h"
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A failure made real in the child, and how it is mended; either is false when the child
// cannot make it (then the case is skipped).
struct Failure {
    const char* name;
    std::function<bool(const fs::path& folder)> make;
    std::function<bool(const fs::path& folder)> mend;
    bool unprivileged; // permissions bind only a user without root's powers
    const char* reason;
};

bool Limit(int resource, rlim_t value) {
    rlimit limit{};
    ::getrlimit(resource, &limit);
    limit.rlim_cur = std::min(value, limit.rlim_max);
    return ::setrlimit(resource, &limit) == 0;
}

// The lowest file descriptor free now: with the limit there, no file can be opened.
rlim_t NextDescriptor() {
    const int fd = ::dup(STDERR_FILENO);
    ::close(fd);
    return static_cast<rlim_t>(fd);
}

bool Mount(const fs::path& folder, const char* options, unsigned long flags = 0) {
    return ::mount("tmpfs", folder.c_str(), "tmpfs", flags, options) == 0;
}

const Failure kFailures[] = {
    {"AFullDisk",
     [](const fs::path& folder) {
         // A file system of its own holding one page: once prefs.json takes it, no new copy
         // fits beside it.
         return ::unshare(CLONE_NEWNS) == 0 &&
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                Mount(folder, "size=4k");
     },
     [](const fs::path& folder) { return Mount(folder, "size=64k", MS_REMOUNT); }, false,
     "saveFailed_noSpace"},
    {"AFileSizeLimit",
     [](const fs::path&) {
         std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
         return Limit(RLIMIT_FSIZE, 16);
     },
     [](const fs::path&) { return Limit(RLIMIT_FSIZE, RLIM_INFINITY); }, false,
     "saveFailed_noSpace"},
    {"AReadOnlyFolder", [](const fs::path& folder) { return ::chmod(folder.c_str(), 0555) == 0; },
     [](const fs::path& folder) { return ::chmod(folder.c_str(), 0755) == 0; }, true,
     "saveFailed_notAllowed"},
    {"TooFewFileHandles", [](const fs::path&) { return Limit(RLIMIT_NOFILE, NextDescriptor()); },
     [](const fs::path&) { return Limit(RLIMIT_NOFILE, 1024); }, false, "saveFailed_tooManyFiles"},
    {"TheFolderRenamed",
     [](const fs::path& folder) {
         return ::rename(folder.c_str(), (folder.string() + "-renamed").c_str()) == 0;
     },
     [](const fs::path& folder) {
         return ::rename((folder.string() + "-renamed").c_str(), folder.c_str()) == 0;
     },
     false, "saveFailed_folderGone"},
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

// What the notice shows, one line: shown or not, the headline, the reason.
std::string Shown(const GameManager& gm) {
    const ProgressNotice& notice = *gm.node().GetComponentInChildren<ProgressNotice>();
    const auto text = [&](const char* child) {
        const engine::Node* node = notice.node().FindDescendant(child);
        return node != nullptr ? node->GetComponent<engine::Label>()->text : std::string("?");
    };
    return std::string(notice.node().activeSelf() ? "shown" : "hidden") + "|" +
           text("progressNotKept") + "|" + text("Reason");
}

// The body runs in a child process; what it returns comes back through a pipe.
std::string InChild(const std::function<std::string()>& body, bool unprivileged) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string out = !unprivileged || testing_support::DropRoot()
                                    ? body()
                                    : std::string("could not give up root");
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) {
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    return out;
}

class SaveFailures : public ::testing::TestWithParam<Failure> {};

} // namespace

TEST_P(SaveFailures, TheFirstIsToldWithItsReasonAndTheSaveThatLandsAgainToo) {
    const Failure& f = GetParam();
    testing_support::TempDir temp;
    const fs::path folder = temp.path / "data";
    fs::create_directories(folder);
    if (f.unprivileged) {
        testing_support::HandOver(temp.path);
    }
    const std::string out = InChild(
        [&]() -> std::string {
            engine::ApproxTextMeasurer text;
            engine::HeadlessAudio audio;
            engine::RecordingPlatform platform;
            platform.facts.assetsDir = DOMINOES_SOURCE_ASSETS;
            platform.facts.deviceLanguage = "Spanish";
            engine::PreferenceStore prefs((folder / "prefs.json").string(),
                                          [&](const std::string& l) { platform.Log(l); });
            engine::ScriptedByteSource bytes{{0}};
            engine::IntRandom random{3};
            engine::World world({&text, &audio, &platform, &prefs, &bytes, &random}, true);
            world.SetScreenPixels(1080, 1920);
            world.scenes().RegisterScene(
                "First", [](engine::World& w, engine::Node& root) { BuildManagerObject(w, root); });
            world.scenes().LoadScene("First");
            world.scenes().ApplyPendingScene();
            world.Frame();
            GameManager& gm = *GameManager::Instance;
            // What the player reads, in Spanish.
            const auto spanish = [](const std::string& code) {
                return GameTextsContainer::Instance->texts_.GetText(Texts::LanguageCode::ES, code);
            };
            if (!f.make(folder)) {
                return "skip";
            }
            std::ostringstream result;
            result << "shown|" << spanish("progressNotSaved") << "|" << spanish(f.reason) << "\n";
            result << "shown|" << spanish("savingBack") << "|" << spanish("savingBack_detail")
                   << "\n";
            for (int save = 0; save < 20; ++save) { // a save at every turn, say
                gm.AddDiamonds(1);
                world.Frame();
            }
            for (int i = 0; i < 60; ++i) {
                world.Frame();
            }
            result << Shown(gm) << "\n";
            if (!f.mend(folder)) {
                return "skip";
            }
            gm.AddDiamonds(1);
            for (int i = 0; i < 60; ++i) {
                world.Frame();
            }
            result << Shown(gm) << "\n";
            int notices = 0;
            int saveLines = 0;
            for (const std::string& line : platform.logLines) {
                notices += line.starts_with("notice shown:");
                saveLines += line.starts_with("preferences:");
            }
            result << notices << " " << saveLines << " "
                   << prefs.GetInt(GameManager::PP_diamonds____________) << "\n";
            return result.str();
        },
        f.unprivileged);
    if (out == "skip") {
        GTEST_SKIP() << f.name << " cannot be made here (a file system of its own needs root)";
    }
    std::istringstream lines(out);
    std::string failedExpected, backExpected, failed, back, counts;
    for (std::string* line : {&failedExpected, &backExpected, &failed, &back, &counts}) {
        std::getline(lines, *line);
    }
    EXPECT_EQ(failed, failedExpected) << out;
    EXPECT_EQ(back, backExpected) << out;
    // One notice for the twenty failures and one for the save that landed; in the log, the
    // first failure, the tenth in a row and the landing, not a line for each.
    std::istringstream numbers(counts);
    int notices = 0, saveLines = 0, diamonds = 0;
    numbers >> notices >> saveLines >> diamonds;
    EXPECT_EQ(notices, 2) << out;
    EXPECT_LE(saveLines, 3) << out;
    EXPECT_EQ(diamonds, 21) << "nothing lost in memory, all of it saved once a save lands";
}

INSTANTIATE_TEST_SUITE_P(Failures, SaveFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });
