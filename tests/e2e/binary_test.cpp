// Runs the real program headless and looks at what it writes and how it exits.
#include "support/Pixels.h"
#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

using testing_support::PixelAt;

namespace {

// The exit code stays -1 when the program could not be started or its shell did not end normally,
// so it never matches the 0, 1 or 2 the tests expect.
struct Result {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// `stdoutTo`: where the standard output goes instead of the result (stderr is kept). `before`:
// shell words before the program (a change of folder, `env ...`).
Result RunGame(const std::string& args, const std::string& stdoutTo = "",
               const std::string& before = "") {
    // The order of the redirections matters. "2>&1" first points stderr at the pipe, and only then
    // does " >file" move stdout away, so the error lines still reach the result. The other way
    // round both would end up in the file.
    const std::string cmd = before + std::string(DOMINOES_BINARY) + " " + args + " 2>&1" +
                            (stdoutTo.empty() ? "" : " >" + stdoutTo);
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        return r;
    }
    std::array<char, 4096> buf{};
    size_t n = 0;
    // The pipe is read to its end before pclose; a program with more output than the pipe holds
    // would otherwise block on writing while the test waits for it to exit.
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) {
        r.output.append(buf.data(), n);
    }
    const int status = ::pclose(p);
    // pclose gives the status of the shell. A shell that runs the program as its child reports a
    // death by signal n as exit code 128 + n, for example 139 for signal 11, so a crash need not
    // show as -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A trace holds one JSON object per line. A line that does not parse throws, which fails the test,
// while a file that cannot be opened gives an empty list without an error.
std::vector<nlohmann::json> ReadTrace(const fs::path& file) {
    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

// Binary mode keeps the bytes as they are, for exact comparisons. A file that cannot be opened
// gives an empty string.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder with its bytes and modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& dir) {
    // The time is kept beside the bytes so that a file rewritten with the same content still
    // counts as changed. Comparing two maps also shows files that were added or removed, since the
    // names are the keys.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        files[entry.path().filename().string()] = {Slurp(entry.path()),
                                                   fs::last_write_time(entry.path())};
    }
    return files;
}

struct E2E : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("dominoes-e2e-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        // Process ids come round again, so a folder left by a run that was cut short may carry the
        // same name; the test must start from an empty one.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Only the path is given here and the folder is not made, which lets tests check that a
    // refused command did not create it.
    std::string DataArg() const { return "--data-dir " + (dir / "data").string(); }
    // Runs from the test's folder, with the per-user data folder under it.
    std::string InDir(const std::string& xdgDataHome = "-") const {
        // "-" stands for an unset variable, which is different from an empty one: InDir() passes
        // "-u XDG_DATA_HOME", while InDir("") passes "XDG_DATA_HOME=''". HOME always points under
        // the test's folder, so a run without --data-dir stays away from the user's real data.
        return "cd " + dir.string() + " && env " +
               (xdgDataHome == "-" ? "-u XDG_DATA_HOME" : "XDG_DATA_HOME='" + xdgDataHome + "'") +
               " HOME=" + (dir / "home").string() + " ";
    }
};

} // namespace

TEST_F(E2E, VersionHelpAndBadOptions) {
    const Result v = RunGame("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.output, std::string("dominoes ") + DOMINOES_VERSION + "\n");
    const Result h = RunGame("--help");
    EXPECT_EQ(h.exitCode, 0);
    EXPECT_NE(h.output.find("--screenshot FILE@FRAME"), std::string::npos);
    EXPECT_NE(h.output.find("--export FILE"), std::string::npos);
    EXPECT_NE(h.output.find("--import FILE"), std::string::npos);
    for (const char* bad : {"--bogus", "--frames x", "--window 5", "--seed", "--opponent expert",
                            "--mode draw", "--target 30"}) {
        const Result r = RunGame(bad);
        // Exit code 2 means the command line was refused; the tests below expect 1 when a valid
        // command fails while it is carried out.
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.output.find("--help"), std::string::npos) << bad;
    }
}

TEST_F(E2E, AScreenshotOfTheMenuShowsItsButtonsInPlace) {
    const fs::path shot = dir / "menu.png";
    // The sampled points below are pixels of a 540x960 picture, so the window size, the scene and
    // the frame are all fixed here. Another size would move the buttons away from the points.
    const Result r = RunGame("--headless --fast --scene MainMenu --frames 30 --window 540x960 " +
                             DataArg() + " --screenshot " + shot.string() + "@29");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    // The pictures button is the big green one in the middle, the pips button the blue one.
    const SDL_Color pictures = PixelAt(s, 380, 455);
    // Colours are compared channel against channel with a margin, not with exact values, so small
    // changes in shading do not fail the test.
    EXPECT_GT(pictures.g, pictures.r + 40);
    EXPECT_GT(pictures.g, pictures.b + 40);
    const SDL_Color pips = PixelAt(s, 380, 580);
    EXPECT_GT(pips.b, pips.r + 40);
    int distinct = 0;
    SDL_Color prev = PixelAt(s, 0, 200);
    for (int x = 1; x < 540; ++x) {
        const SDL_Color c = PixelAt(s, x, 200);
        // This counts changes from one pixel to the next, not different colours: a row going A, A,
        // B, A adds 2. A blank row adds nothing.
        distinct += c.r != prev.r || c.g != prev.g || c.b != prev.b;
        prev = c;
    }
    EXPECT_GT(distinct, 20) << "the row through the logo tiles shows pictures, not a blank screen";
    // This build has no page in an app store: the bottom row holds the settings alone, in its
    // middle, where a phone build has "Rate us" on the left and "More games" on the right.
    for (const int x : {40, 100, 160, 380, 440, 500}) {
        for (const int y : {845, 870, 895}) {
            const SDL_Color c = PixelAt(s, x, y); // the dark wood, no orange or green pill
            EXPECT_LT(c.r, 150) << x << "," << y;
            EXPECT_LT(c.g, 110) << x << "," << y;
        }
    }
    const SDL_Color gear = PixelAt(s, 270, 870);
    EXPECT_GT(gear.b, gear.r + 60) << "the blue settings button in the middle";
    SDL_FreeSurface(s);
}

// A theme bought and chosen earlier lays the table: the player's tile, the board's and the
// opponent's backs in its art (Ebony: near-black wood), where the classic theme shows ivory
// faces and burgundy backs. The same seed plays the same round in both.
TEST_F(E2E, TheTableShowsTheChosenTheme) {
    // Each theme brings its own checks for a tile's face and back. The bounds for red cannot both
    // hold, above 220 for the classic face and below 90 for Ebony, so a theme that was not applied
    // fails in one of the cases.
    struct Case {
        int theme;
        std::function<void(SDL_Color)> face, back;
    };
    const Case cases[] = {
        {0,
         [](SDL_Color c) {
             EXPECT_GT(c.r, 220);
             EXPECT_GT(c.g, 210);
         },
         [](SDL_Color c) {
             EXPECT_GT(c.r, c.g + 50) << "burgundy";
         }},
        {5,
         [](SDL_Color c) {
             EXPECT_LT(c.r, 90);
             EXPECT_LT(c.g, 90);
         },
         [](SDL_Color c) {
             EXPECT_LT(c.r, 90);
             EXPECT_LT(std::abs(int(c.r) - int(c.g)), 12) << "grey, not burgundy";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("theme " + std::to_string(c.theme));
        const fs::path data = dir / ("data" + std::to_string(c.theme));
        fs::create_directories(data);
        // The stream is a temporary that ends with this statement, so the file is flushed and
        // closed before the program starts and reads it. The last value is the theme of the case.
        std::ofstream(data / "prefs.json") << nlohmann::json{
            {"FgER6Dwvvx334PI1", 1},
            {"jNbh&trthH__MNUG", "111111111"},
            {"7hgyty6_lkjhj7gh", c.theme}}.dump();
        const fs::path shot = dir / ("table" + std::to_string(c.theme) + ".png");
        // The seed and the frame belong together: the three points sampled below hold tiles only
        // at this moment of this round. Changing the seed, the frame or the window size means
        // finding new points.
        const Result r = RunGame("--headless --fast --autoplay --pips --seed 3 --frames 2260 "
                                 "--window 540x960 --data-dir " +
                                     data.string() + " --screenshot " + shot.string() + "@2250",
                                 "/dev/null");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // Standard output went to /dev/null, so the message above holds only what the program
        // wrote to stderr.
        SDL_Surface* s = IMG_Load(shot.c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        c.face(PixelAt(s, 245, 850)); // the tile left in the player's hand
        c.face(PixelAt(s, 230, 330)); // a tile on the board
        c.back(PixelAt(s, 210, 95));  // the opponent's hand, face down
        SDL_FreeSurface(s);
    }
}

TEST_F(E2E, AMissingOrDamagedPictureIsNamedAndTheProgramExitsWithOne) {
    // A copy of the program with its own assets folder, one picture broken at a time.
    const fs::path exe = fs::path(DOMINOES_BINARY);
    // The pictures are broken in a copy, so the assets beside the built program stay whole for the
    // other tests. The assets folder is copied next to the program, in the same arrangement as the
    // original.
    const fs::path copy = dir / "game";
    fs::create_directories(copy);
    fs::copy_file(exe, copy / "dominoes");
    fs::copy(exe.parent_path() / "assets", copy / "assets", fs::copy_options::recursive);
    struct Case {
        const char* what;
        const char* file; // under assets/
        std::function<void(const fs::path&)> breakIt;
        const char* needle;
    };
    // std::filesystem::remove is overloaded and cannot be turned into a std::function by its name
    // alone; the lambda picks the overload.
    auto remove = [](const fs::path& f) {
        fs::remove(f);
    };
    auto overwrite = [](const fs::path& f) {
        std::ofstream(f) << "<html>not a picture</html>";
    };
    const Case cases[] = {
        {"missing svg", "svg/gem.svg", remove, "missing picture"},
        {"damaged svg", "svg/gem.svg", overwrite, "damaged picture"},
        {"missing backdrop", "backdrops/menu_bg.bmp", remove, "missing picture"},
        {"damaged backdrop", "backdrops/menu_bg.bmp", overwrite, "damaged picture"},
    };
    for (const Case& c : cases) {
        const fs::path broken = copy / "assets" / c.file;
        c.breakIt(broken);
        // RunGame starts the built program and nothing else, so the copy is started here by hand,
        // with the output read to its end in the same way.
        const std::string cmd =
            (copy / "dominoes").string() + " --headless --fast --frames 2 " + DataArg() + " 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        std::array<char, 1024> buf{};
        size_t n = 0;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) {
            out.append(buf.data(), n);
        }
        const int status = ::pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.what << ": " << out;
        EXPECT_NE(out.find(c.needle), std::string::npos) << c.what << ": " << out;
        // Only the last part of the path is looked for: "gem.svg" for "svg/gem.svg".
        EXPECT_NE(out.find(fs::path(c.file).filename().string()), std::string::npos) << out;
        // The whole picture is put back before the next case, so that one error has one cause.
        // Overwriting has to be allowed because a damaged file is still in its place, while a
        // removed one is simply made again.
        fs::copy_file(exe.parent_path() / "assets" / c.file, broken,
                      fs::copy_options::overwrite_existing);
    }
}

TEST_F(E2E, OptionsThatCannotWorkTogetherAreRefusedBeforeAnythingIsWritten) {
    const fs::path data = dir / "data";
    const std::string shot = (dir / "shot.png").string();
    struct Case {
        std::string args;
        const char* says;
    };
    // Each line is well formed option by option and fails only as a whole or by its value: a scene
    // that is not in the list, a match count without --autoplay, and frame 9 of a run of 5 frames.
    const Case cases[] = {
        {"--scene Nowhere", "unknown scene 'Nowhere' (Splash, MainMenu, Game)"},
        {"--matches 2", "option '--matches' counts the built-in player's matches"},
        {"--frames 5 --screenshot " + shot + "@9", "asks for frame 9, after the last one"},
    };
    for (const Case& c : cases) {
        const Result r = RunGame("--headless --fast " + c.args + " " + DataArg());
        EXPECT_EQ(r.exitCode, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
        // The folder is checked after each case, so it also proves that no earlier case made it.
        EXPECT_FALSE(fs::exists(data)) << c.args << ": the data folder was made";
        EXPECT_FALSE(fs::exists(shot)) << c.args;
    }
}

TEST_F(E2E, ARandomByteFileThatIsNoFileEndsTheRunWithOneAndNamesIt) {
    const fs::path fifo = dir / "fifo";
    // A pipe with no writer makes an ordinary open for reading wait, so a program that opened it
    // before looking at its type would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directories(dir / "folder");
    struct Case {
        std::string file;
        const char* says;
    };
    const Case cases[] = {
        {(dir / "folder").string(), "is a directory"},
        {fifo.string(), "is not a regular file"},  // opening it would wait for a writer
        {"/dev/urandom", "is not a regular file"}, // endless: it would fill the memory
        {(dir / "missing").string(), "does not exist"},
    };
    for (const Case& c : cases) {
        const Result r =
            RunGame("--headless --fast --frames 30 --random-bytes " + c.file + " " + DataArg());
        EXPECT_EQ(r.exitCode, 1) << c.file << ": " << r.output;
        // The message is checked from the program's name through the path to the reason, as in
        // "dominoes: random byte file '/dev/urandom' is not a regular file".
        EXPECT_NE(r.output.find("dominoes: random byte file '" + c.file + "' " + c.says),
                  std::string::npos)
            << r.output;
        EXPECT_FALSE(fs::exists(dir / "data")) << c.file << ": the data folder was made";
    }
}

TEST_F(E2E, OutputThatCannotBeWrittenEndsTheRunWithOneAndSaysWhich) {
    // One run can fail in more than one output, so the expected messages are a list and each of
    // them has to appear.
    struct Case {
        std::string args;
        std::string stdoutTo;
        std::vector<std::string> says;
    };
    // On Linux /dev/full opens normally and refuses every write with "No space left on device", so
    // these runs get past the opening of the file and fail on the writing. The last case has two
    // failures in one run: a frame that is never reached and a summary that cannot be printed.
    const Case cases[] = {
        {"--frames 3 --screenshot /dev/full@2", "", {"cannot write screenshot '/dev/full'"}},
        {"--autoplay --frames 400 --trace /dev/full",
         "",
         {"cannot write trace file '/dev/full': No space left on device"}},
        // The match ends long before the frame; the summary line goes nowhere.
        {"--autoplay --matches 1 --screenshot " + (dir / "late.png").string() + "@100000000",
         "/dev/full",
         {"screenshot '" + (dir / "late.png").string() + "' not taken: the run ended at frame",
          "cannot write to the standard output: No space left on device"}},
    };
    for (const Case& c : cases) {
        const Result r = RunGame("--headless --fast " + c.args + " " + DataArg(), c.stdoutTo);
        // The output of a long autoplay run can be large, so only its first 2000 characters go
        // into the failure message.
        EXPECT_EQ(r.exitCode, 1) << c.args << ": " << r.output.substr(0, 2000);
        for (const std::string& line : c.says) {
            EXPECT_NE(r.output.find("dominoes: " + line), std::string::npos)
                << c.args << ": " << r.output.substr(0, 2000);
        }
    }
}

TEST_F(E2E, ABlockMatchToTwentyFiveHasNoDrawsItsPassesAndBlockedRoundsScoreAndItEarnsOneDiamond) {
    const fs::path trace = dir / "block.jsonl";
    const Result r = RunGame("--headless --autoplay --fast --seed 5 --matches 1 --mode block "
                             "--target 25 " +
                             DataArg() + " --trace " + trace.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<nlohmann::json> events = ReadTrace(trace);
    int rounds = 0, passes = 0, blockedRounds = 0;
    // Both start as JSON null, which stands for "none yet": no tile landed in this round, and no
    // round ended in this match.
    nlohmann::json lastLanded, lastEnd;
    for (const nlohmann::json& e : events) {
        const std::string kind = e["event"];
        EXPECT_NE(kind, "draw") << "nobody draws in the Block game";
        if (kind == "round_start") {
            ++rounds;
            EXPECT_EQ(e["mode"], "BLOCKED");
            EXPECT_EQ(e["opponent_level"], "normal");
            // Without this reset the first turn of a round would be compared with the last tile of
            // the round before and could be counted as a pass.
            lastLanded = nullptr;
        } else if (kind == "landed") {
            lastLanded = e;
        } else if (kind == "turn" && !lastLanded.is_null()) {
            // After a landed tile the turn normally goes to the other side. If IA lands a tile and
            // the next turn is IA's again, the player had to pass, and passes goes up by one.
            passes += e["side"] == lastLanded["side"] ? 1 : 0; // the other side could not play
        } else if (kind == "round_end") {
            // A round that ends because someone went out leaves that side with a count of 0, so
            // two counts above zero mean a blocked round.
            if (e["my_count"] > 0 && e["opp_count"] > 0) {
                ++blockedRounds; // both sides score what the other still holds
                // The totals run on through the match, so the gain of a round is checked against
                // the totals of the round before, or 0 in the first. With totals of 10 and 5
                // before, my_count 4 and opp_count 7 must give 17 and 9.
                const int myBefore = lastEnd.is_null() ? 0 : lastEnd["my_total"].get<int>();
                const int oppBefore = lastEnd.is_null() ? 0 : lastEnd["opp_total"].get<int>();
                EXPECT_EQ(e["my_total"], myBefore + e["opp_count"].get<int>());
                EXPECT_EQ(e["opp_total"], oppBefore + e["my_count"].get<int>());
            }
            // This is checked at the end of every round, so it catches a match that goes on past
            // 25 as well as one that stops too early.
            EXPECT_EQ(e["match_over"], e["my_total"] >= 25 || e["opp_total"] >= 25)
                << "the match ends at 25, not at 100";
            lastEnd = e;
        }
    }
    // The checks above sit inside branches and would pass if those never ran. These three counts
    // make sure that the seed really gives several rounds, a pass and a blocked round.
    EXPECT_GT(rounds, 1);
    EXPECT_GT(passes, 0);
    EXPECT_GT(blockedRounds, 0);
    ASSERT_FALSE(lastEnd.is_null());
    EXPECT_TRUE(lastEnd["match_over"].get<bool>());
    // The prize depends on who won: 1 when the player did, 0 otherwise.
    EXPECT_EQ(lastEnd["diamonds"], lastEnd["player_wins"].get<bool>() ? 1 : 0)
        << "a short match's prize is one diamond";
}

// Hard samples the hidden tiles from the ordinary random integers: a seed replays its match,
// and the strong source serves the shuffles alone, so in the Block game (no draws) the decks
// are the ones Normal gets from the same bytes.
TEST_F(E2E, AHardMatchIsTheSameForTheSameSeedAndLeavesTheDealsAlone) {
    // Runs one match with a fixed seed and returns the path of its trace. Only the level and the
    // file names differ between the calls, so any difference in the traces comes from the level.
    const auto run = [this](const std::string& level, const std::string& name) {
        // The same name also makes the data folder, "hard1.jsonl.data" beside "hard1.jsonl", so no
        // run picks up a match saved by another.
        const fs::path trace = dir / name;
        const Result r = RunGame("--headless --autoplay --fast --seed 8 --frames 5000 --mode "
                                 "block --opponent " +
                                 level + " --data-dir " + (dir / name).string() + ".data" +
                                 " --trace " + trace.string());
        // An ASSERT would not compile here: it returns without a value, and this lambda returns a
        // path.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return trace;
    };
    const fs::path hard = run("hard", "hard1.jsonl");
    // The whole traces are compared byte for byte, so a single different play or draw of a random
    // number that shows in the trace fails the test.
    EXPECT_EQ(Slurp(hard), Slurp(run("hard", "hard2.jsonl")));
    const fs::path normal = run("normal", "normal.jsonl");
    std::vector<nlohmann::json> hardDeals, normalDeals;
    // The pairs carry pointers to the two lists, so the loop fills the lists declared outside and
    // not copies of them.
    for (const auto& [file, deals] :
         {std::pair{hard, &hardDeals}, std::pair{normal, &normalDeals}}) {
        for (nlohmann::json& e : ReadTrace(file)) {
            if (e["event"] == "round_start") {
                // A deal is both hands and the stock in their order; together they show the full
                // result of the shuffle.
                deals->push_back({e["player"], e["opponent"], e["stock"]});
            }
        }
    }
    ASSERT_GT(hardDeals.size(), 1u);
    // This shows that the option reached the game; two runs at the normal level would agree on the
    // deals anyway.
    ASSERT_EQ(ReadTrace(hard)[0]["opponent_level"], "hard");
    // The levels play differently, so in 5000 frames they can get through different numbers of
    // rounds. With 4 deals on one side and 3 on the other, the first 3 are compared.
    const std::size_t both = std::min(hardDeals.size(), normalDeals.size());
    for (std::size_t i = 0; i < both; ++i) {
        EXPECT_EQ(hardDeals[i], normalDeals[i]) << "round " << i + 1;
    }
}

TEST_F(E2E, AnOptionInPlaceOfAValueIsAMissingValueAndNothingIsMade) {
    // Each line would also run and end on its own if the value were taken.
    const char* lines[] = {"--data-dir --headless --fast --frames 2",
                           "--trace -h --headless --fast --frames 2",
                           "--headless --fast --frames 3 --screenshot --frames 3"};
    for (const char* line : lines) {
        const Result r = RunGame(line, "", InDir());
        EXPECT_EQ(r.exitCode, 2) << line << ": " << r.output;
        EXPECT_NE(r.output.find("needs a value (got the option '"), std::string::npos)
            << line << ": " << r.output;
        // The program runs inside this folder, with its home below it, so a file named after the
        // swallowed option or a default data folder would show up here.
        EXPECT_TRUE(fs::is_empty(dir)) << line << ": something was made";
    }
}

// The trace and the screenshots are written over whatever file they name: never over a store,
// however the path gets there, and the whole line is refused before anything is written.
TEST_F(E2E, AnOutputOverAFileOfTheDataFolderIsRefusedAndTheFolderKeepsItsBytes) {
    // A real run makes the stores first. It has to leave a saved match behind, since some of the
    // cases below aim at match.json.
    ASSERT_EQ(RunGame("--headless --fast --autoplay --frames 3000 --seed 4 " + DataArg()).exitCode,
              0);
    const fs::path data = dir / "data";
    ASSERT_TRUE(fs::exists(data / "match.json"));
    const fs::path home = dir / "home/.local/share/dominoes/dominoes"; // the default folder
    fs::create_directories(home.parent_path());
    // Without the recursive option this copies the files directly in the folder, which is where
    // the stores lie. It makes the last folder itself but not the ones above it, so those are made
    // on the line before.
    fs::copy(data, home);
    // The targets of both links are relative and are resolved from the folder that holds the link,
    // so they lead to the test's own data folder.
    fs::create_directory_symlink("data", dir / "data-link");
    fs::create_symlink("data/prefs.json", dir / "to-prefs");
    const auto dataBefore = Snapshot(data);
    const auto homeBefore = Snapshot(home);
    struct Case {
        std::string args, says;
    };
    // The cases reach a store by different ways: plainly, through "..", through a link to the
    // file, through a link to the folder, by a relative path and by an absolute one. The last two
    // give no --data-dir, so the folder at risk is the default one under HOME.
    const Case cases[] = {
        {"--data-dir data --trace data/prefs.json",
         "option '--trace': 'data/prefs.json' would write over the data folder's prefs.json"},
        {"--data-dir data --screenshot data/stats.json@2",
         "option '--screenshot': 'data/stats.json' would write over the data folder's stats.json"},
        {"--data-dir data --trace data/../data/match.json", "the data folder's match.json"},
        {"--data-dir ./data/ --trace to-prefs", "the data folder's prefs.json"},
        {"--data-dir data-link --trace data/lock", "the data folder's lock"},
        {"--data-dir data --screenshot shot.png@1 --screenshot data-link/stats.json@2",
         "the data folder's stats.json"},
        {"--trace home/.local/share/dominoes/dominoes/prefs.json", "the data folder's prefs.json"},
        {"--screenshot " + home.string() + "/match.json@1", "the data folder's match.json"},
    };
    for (const Case& c : cases) {
        const Result r = RunGame("--headless --fast --frames 3 " + c.args, "", InDir());
        EXPECT_EQ(r.exitCode, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find("dominoes: option '--"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
        // In the case with two screenshots the first path is harmless and only the second hits a
        // store; the first must not be written either.
        EXPECT_FALSE(fs::exists(dir / "shot.png")) << c.args;
        // The comparison is wrapped in EXPECT_TRUE because EXPECT_EQ would print both maps with
        // the full content of the files when it fails.
        EXPECT_TRUE(Snapshot(data) == dataBefore) << c.args << ": the data folder changed";
        EXPECT_TRUE(Snapshot(home) == homeBefore) << c.args << ": the default folder changed";
    }
    // Beside the stores, in the same folder, an output is written as asked.
    const Result beside = RunGame(
        "--headless --fast --frames 3 --data-dir data --trace data/trace.jsonl", "", InDir());
    // The refusal is tied to the names of the stores and not to the folder as a whole, so a new
    // file next to them is allowed.
    EXPECT_EQ(beside.exitCode, 0) << beside.output;
}

// The base-directory convention: XDG_DATA_HOME counts only when it is an absolute path.
TEST_F(E2E, AnEmptyOrRelativeXdgDataHomeIsPassedOverForTheHomeFolder) {
    struct Case {
        const char* xdg;
        const char* logged;
    };
    const Case cases[] = {
        {"", "XDG_DATA_HOME is empty, so it is ignored and "},
        {"rel/data", "XDG_DATA_HOME is not an absolute path ('rel/data'), so it is ignored and "},
    };
    const fs::path kept = dir / "home/.local/share/dominoes/dominoes";
    for (const Case& c : cases) {
        const Result r = RunGame("--headless --fast --frames 3", "", InDir(c.xdg));
        EXPECT_EQ(r.exitCode, 0) << c.xdg << ": " << r.output;
        EXPECT_NE(r.output.find(c.logged + (dir / "home/.local/share").string() + " is used"),
                  std::string::npos)
            << r.output;
        // The run goes on with the home folder instead of stopping: the store is really made
        // there, besides the line in the log.
        EXPECT_TRUE(fs::exists(kept / "prefs.json")) << c.xdg;
        // The program runs in the test's folder, so a relative value taken as it stands would have
        // made "rel" here.
        EXPECT_FALSE(fs::exists(dir / "rel")) << c.xdg;
        EXPECT_FALSE(fs::exists(dir / "dominoes")) << c.xdg;
        // The next case has to make its own prefs.json; one left from this case would satisfy the
        // check above without any work.
        fs::remove_all(dir / "home");
    }
}

// --export and --import: the stores to one progress file and back, with no window and no game.
TEST_F(E2E, ProgressExportedAndImportedIntoAFreshFolderGivesTheSameStores) {
    ASSERT_EQ(RunGame("--headless --fast --autoplay --frames 9000 --seed 3 " + DataArg()).exitCode,
              0);
    const fs::path data = dir / "data", fresh = dir / "fresh", file = dir / "progress.json";
    ASSERT_TRUE(fs::exists(data / "match.json"));
    const Result exported = RunGame(DataArg() + " --export " + file.string());
    EXPECT_EQ(exported.exitCode, 0) << exported.output;
    EXPECT_NE(exported.output.find("written to " + file.string()), std::string::npos);
    const nlohmann::json progress = nlohmann::json::parse(Slurp(file));
    EXPECT_EQ(progress["format"], "dominoes-progress");
    const Result imported = RunGame("--data-dir " + fresh.string() + " --import " + file.string());
    EXPECT_EQ(imported.exitCode, 0) << imported.output;
    // The stores are compared as bytes, not as parsed JSON, so a change of formatting or key order
    // on the way through the progress file fails as well.
    for (const char* store : {"prefs.json", "stats.json", "match.json"}) {
        EXPECT_EQ(Slurp(fresh / store), Slurp(data / store)) << store;
    }
    EXPECT_FALSE(fs::exists(fresh / "progress-import.json"));
    // A game started on the imported folder reads it as the first one's: nothing is counted,
    // paid or set aside again.
    const auto before = Snapshot(fresh);
    ASSERT_EQ(RunGame("--headless --fast --frames 30 --data-dir " + fresh.string()).exitCode, 0);
    // Only the bytes are compared, the first half of each pair, so a store that is written again
    // with the same content is accepted here.
    for (const char* store : {"stats.json", "match.json"}) {
        EXPECT_EQ(Slurp(fresh / store), before.at(store).first) << store;
    }

    // Nothing to export, or nowhere to write it: one line, exit 1.
    const Result nowhere = RunGame("--data-dir " + (dir / "none").string() + " --export " +
                                   (dir / "p2.json").string());
    EXPECT_EQ(nowhere.exitCode, 1) << nowhere.output;
    EXPECT_NE(nowhere.output.find("does not exist"), std::string::npos) << nowhere.output;
    // An export only reads: asked for a folder that does not exist, it must not make one.
    EXPECT_FALSE(fs::exists(dir / "none"));
    const Result unwritable =
        RunGame(DataArg() + " --export " + (dir / "no-such-folder/p.json").string());
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("cannot write the progress file"), std::string::npos);
}

TEST_F(E2E, ARefusedImportLeavesTheStoresByteForByteAndExitsWithOne) {
    ASSERT_EQ(RunGame("--headless --fast --autoplay --frames 9000 --seed 3 " + DataArg()).exitCode,
              0);
    const fs::path data = dir / "data", sound = dir / "sound.json";
    ASSERT_EQ(RunGame(DataArg() + " --export " + sound.string()).exitCode, 0);
    const std::string text = Slurp(sound);
    // The second name is initialised after the first, so it starts as a copy of the sound
    // progress; the edits below then break each copy in one way of its own.
    nlohmann::json newer = nlohmann::json::parse(text), incoherent = newer;
    newer["version"] = 2;
    // The opponent's first tile is added to the player's hand, so one tile lies in two hands. The
    // JSON stays valid and the fault can only be found by checking the match itself.
    incoherent["match.json"]["player"].push_back(incoherent["match.json"]["opponent"][0]);
    struct Case {
        const char* name;
        std::string content; // empty: a folder in the file's place
        const char* says;
    };
    // The damaged file is cut off at half its length, and the large one is 4 << 20 = 4194304
    // spaces. Each message belongs to one cause, so a file refused for a different reason than the
    // intended one fails the test.
    const Case cases[] = {
        {"damaged.json", text.substr(0, text.size() / 2), "is not valid JSON"},
        {"foreign.json", "{\"tracks\": [1, 2, 3]}", "is not a progress file of this game"},
        {"newer.json", newer.dump(), "newer version"},
        {"incoherent.json", incoherent.dump(), "\"match.json\""},
        {"large.json", std::string(4 << 20, ' '), "larger than a progress file can be"},
        {"folder.json", "", "is a directory"},
    };
    // The snapshot is taken once, after the export, and serves every check to the end of the test,
    // so no later command may touch the folder.
    const auto before = Snapshot(data);
    for (const Case& c : cases) {
        // The empty content is a marker for a folder of that name, not for an empty file.
        if (c.content.empty()) {
            fs::create_directory(dir / c.name);
        } else {
            std::ofstream(dir / c.name, std::ios::binary) << c.content;
        }
        const Result r = RunGame(DataArg() + " --import " + (dir / c.name).string());
        EXPECT_EQ(r.exitCode, 1) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << ": " << r.output;
        EXPECT_TRUE(Snapshot(data) == before) << c.name << ": the data folder changed";
    }
    // A copy of the game holding the folder: neither an import nor an export runs beside it.
    const int held = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    // The lock belongs to this opening of the folder, so another process that opens the folder for
    // itself conflicts with it, and it is held until the descriptor is closed. LOCK_NB makes the
    // test fail at once instead of waiting if something else holds the lock.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    for (const std::string& args :
         {" --import " + sound.string(), " --export " + (dir / "while-held.json").string()}) {
        const Result r = RunGame(DataArg() + args);
        EXPECT_EQ(r.exitCode, 1) << args << ": " << r.output;
        EXPECT_NE(r.output.find("another copy of the game is using"), std::string::npos)
            << r.output;
        EXPECT_TRUE(Snapshot(data) == before) << args << ": the data folder changed";
    }
    ::close(held);
    // The lock is gone by now, so the refusals below come from the command line alone and give 2
    // instead of the 1 of a folder in use.
    EXPECT_FALSE(fs::exists(dir / "while-held.json"));
    // Lines that cannot work: exit 2 before anything is read or written.
    for (const std::string& args : {" --import " + sound.string() + " --autoplay",
                                    " --export " + sound.string() + " --import " + sound.string(),
                                    " --export " + (data / "stats.json").string()}) {
        const Result r = RunGame(DataArg() + args);
        // The three lines mix an import with a game, ask for both directions at once, and aim an
        // export at a store of the data folder.
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
        EXPECT_TRUE(Snapshot(data) == before) << args << ": the data folder changed";
    }
}

// A game played on a random byte file checks out against that file, the same with each round
// watched again (the replay draws no byte), and not against another file.
TEST_F(E2E, ATracePlayedOnARandomByteFileChecksOutAgainstItAndNotAgainstAnother) {
    for (const auto& [name, seed] : {std::pair{"bytes.bin", 99u}, {"other.bin", 100u}}) {
        uint64_t state = seed; // any bytes will do: a plain generator fills the files
        std::ofstream out(dir / name, std::ios::binary);
        for (int i = 0; i < 16384; ++i) {
            // The arithmetic is unsigned and wraps at 64 bits, which is well defined, so a seed
            // gives the same file on every run. Only the top 8 bits are written, because the low
            // bits of such a generator repeat after short periods.
            state = state * 6364136223846793005u + 1442695040888963407u;
            out.put(static_cast<char>(state >> 56));
        }
    }
    const std::string bytes = " --random-bytes " + (dir / "bytes.bin").string();
    for (const char* watch : {"", " --watch-replays"}) {
        // The second pass must start a new match from the first byte of the file; a match saved by
        // the first pass could be continued instead.
        fs::remove_all(dir / "data");
        const fs::path trace = dir / "trace.jsonl";
        const Result played =
            RunGame("--headless --fast --autoplay --frames 5000 --seed 5" + std::string(watch) +
                    bytes + " --trace " + trace.string() + " " + DataArg());
        ASSERT_EQ(played.exitCode, 0) << played.output.substr(0, 2000);
        const Result checked = RunGame("--verify-trace " + trace.string() + bytes);
        EXPECT_EQ(checked.exitCode, 0) << watch << ": " << checked.output;
        EXPECT_NE(checked.output.find(" deals re-derived from the bytes"), std::string::npos)
            << checked.output;
        EXPECT_EQ(checked.output.find("0 deals"), std::string::npos) << checked.output;
        // The same trace is checked against the other file. Its very first line is a deal, so the
        // mismatch has to be found there and not somewhere later in the game.
        const Result other = RunGame("--verify-trace " + trace.string() + " --random-bytes " +
                                     (dir / "other.bin").string());
        EXPECT_EQ(other.exitCode, 1) << other.output;
        EXPECT_NE(other.output.find("line 1: round 1 was not dealt by the shuffle of the bytes"),
                  std::string::npos)
            << other.output;
    }
}
