// A damaged or hostile match.json never stops the game: the real program starts, names the
// problem, moves a damaged file aside (one it cannot read it leaves as it is), offers nothing
// to continue and deals a new match, which it saves whole wherever it can.
#include "round/MatchFile.h"
#include "reliability/ChildProcess.h"
#include "support/SavedMatches.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A match the game accepts, taken as the base for the cases that damage one thing only, and used
// unchanged where the file is meant to be good.
json AMatch() {
    return MatchJson(testing_support::MidwayMatch());
}

// One bad match.json: plant puts it in place before the run, and logged must then appear in what
// the program writes to stderr.
struct HostileMatch {
    const char* name;
    std::function<void(const fs::path& file)> plant;
    const char* logged;
    bool movedAside; // else left as it is
};

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

const HostileMatch kMatches[] = {
    {"NotJson", [](const fs::path& f) { Write(f, "{\"round\": 3, \"my_t"); },
     "match.json is not valid JSON; moved aside", true},
    {"NoMatch", [](const fs::path& f) { Write(f, "{\"hello\": \"world\"}"); },
     "match.json has no \"round\"; moved aside", true},
    {"ATileTwice",
     [](const fs::path& f) {
         json m = AMatch();
         // The JSON stays well formed and complete, but one tile now lies in both hands, so only a
         // check of the tiles themselves can refuse it.
         m["player"][0] = m["opponent"][0];
         Write(f, m.dump());
     },
     "match.json holds a tile twice, or one outside the set; moved aside", true},
    {"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
     "match.json is not a regular file; moved aside", true},
    {"Oversized",
     [](const fs::path& f) {
         json m = AMatch();
         // 2 << 20 is 2,097,152 characters, twice the 1 MB limit, in a key added to an otherwise
         // good match: the size alone is the reason to refuse it.
         m["padding"] = std::string(2 << 20, 'x');
         Write(f, m.dump());
     },
     "match.json is larger than 1 MB; moved aside", true},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// rather than the bytes of the struct.
void PrintTo(const HostileMatch& c, std::ostream* os) {
    *os << c.name;
}

class HostileMatchFile : public ::testing::TestWithParam<HostileMatch> {};

// Only the start of the name is compared, so whatever follows "match.json.damaged-" does not
// matter.
bool MovedAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("match.json.damaged-")) {
            return true;
        }
    }
    return false;
}

// How the run began can be read from the first line of its trace: "resume" when a saved match was
// continued, "round_start" when one was dealt.
json FirstEvent(const fs::path& trace) {
    std::istringstream lines(Read(trace));
    std::string first;
    std::getline(lines, first);
    return json::parse(first, nullptr, false);
}

// The trace goes beside the data folder, not into it, so a test can list that folder and find only
// what the game keeps there. The fixed seed and frame count bound the run and keep it repeatable.
reliability::Outcome PlayWith(const fs::path& dir, const reliability::Launch& launch = {}) {
    const std::string program =
        launch.unprivileged ? reliability::ProgramForAnyUser(DOMINOES_BINARY) : DOMINOES_BINARY;
    return reliability::RunProgram(
        {program, "--headless", "--fast", "--autoplay", "--frames", "600", "--seed", "11",
         "--trace", (dir / "trace.jsonl").string(), "--data-dir", (dir / "data").string()},
        launch);
}

} // namespace

TEST_P(HostileMatchFile, TheGameNamesItOffersNoContinueAndSavesANewMatch) {
    const HostileMatch& c = GetParam();
    testing_support::TempDir dir;
    fs::create_directories(dir.path / "data");
    const fs::path file = dir.path / "data" / "match.json";
    c.plant(file);
    const reliability::Outcome run = PlayWith(dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err.substr(0, 2000);
    EXPECT_EQ(MovedAside(dir.path / "data"), c.movedAside);
    const json first = FirstEvent(dir.path / "trace.jsonl");
    EXPECT_EQ(first.value("event", ""), "round_start") << first.dump();
    EXPECT_TRUE(first.value("new_match", false)) << "nothing was continued";
    // The file read here is the one the run wrote under the old name after the bad one was moved
    // away. The game's own reader judges it, so a half-written match would fail.
    std::string why;
    EXPECT_TRUE(MatchFromText(Read(file), why)) << "the new match is saved whole: " << why;
}

// GoogleTest allows only letters, digits and underscores in these names, which is why the cases
// are named without spaces.
INSTANTIATE_TEST_SUITE_P(Files, HostileMatchFile, ::testing::ValuesIn(kMatches),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the cases above: the same kind of run with an undamaged match must resume it,
// which shows that the refusals come from the damage and not from the way the file is planted.
TEST(HostileMatchPlace, AGoodFileIsContinued) {
    testing_support::TempDir dir;
    fs::create_directories(dir.path / "data");
    Write(dir.path / "data" / "match.json", AMatch().dump());
    const reliability::Outcome run = PlayWith(dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_EQ(FirstEvent(dir.path / "trace.jsonl").value("event", ""), "resume");
    EXPECT_FALSE(MovedAside(dir.path / "data"));
}

// Written by another user: someone's match, unreadable to this one. It is left exactly as it
// is, nothing is saved over it this run, and the player is told.
TEST(HostileMatchPlace, AFileThatCannotBeReadIsLeftAsItIsAndNothingIsSavedOverIt) {
    testing_support::TempDir dir;
    const fs::path file = dir.path / "data" / "match.json";
    fs::create_directories(file.parent_path());
    const std::string text = AMatch().dump();
    Write(file, text);
    testing_support::HandOver(dir.path);
    fs::permissions(file, fs::perms::none);
    // Runs as an unprivileged user, since root would read the file in spite of its mode and the
    // case would not arise.
    const reliability::Outcome run = PlayWith(dir.path, {true, {}});
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("match.json cannot be read (Permission denied); it is left as it is"),
              std::string::npos)
        << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("notice shown: progress will not be kept (notKept_unreadable)"),
              std::string::npos);
    // The mode is checked before the next line changes it; the test itself then needs read
    // permission to compare the content.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::none);
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(Read(file), text);
    EXPECT_FALSE(MovedAside(file.parent_path()));
    EXPECT_TRUE(FirstEvent(dir.path / "trace.jsonl").value("new_match", false));
    // The folder keeps the run whole or not at all: no preferences or record either.
    std::set<std::string> entries;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
        entries.insert(e.path().filename().string());
    }
    // The lock is the one other entry a run may leave here; erase does nothing when it is absent.
    entries.erase("lock");
    EXPECT_EQ(entries, std::set<std::string>{"match.json"});
}
