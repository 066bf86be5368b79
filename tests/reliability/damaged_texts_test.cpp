// A damaged text table never stops the game: a copy of the program with its own assets runs
// with each table rule broken in turn, plays, exits normally, and its log names the line.
#include "reliability/ChildProcess.h"
#include "support/TempDir.h"
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;

struct DamagedTable {
    const char* name;
    // A function rather than a string, so a table as big as the million-line one is built when its
    // own case runs and not while the program's globals are set up.
    std::function<std::string()> text;
    const char* logged;
};

std::string MillionLines() {
    std::string text = "Code,EN,ES\n";
    for (int i = 0; i < 1000000; ++i) {
        text += "c" + std::to_string(i) + ",t,u\n";
    }
    return text;
}

// The seed is fixed and the standard defines the output of mt19937, so each run plants the same 64
// KiB. The bytes can include NUL, CR and control characters, which the checks on the log line rely
// on.
std::string Junk() {
    std::mt19937 random(99);
    std::string text(64 * 1024, '\0');
    for (char& c : text) {
        c = static_cast<char>(random() & 0xFF);
    }
    return text;
}

const DamagedTable kTables[] = {
    {"NoDataLine", [] { return std::string("Code,EN,ES\n"); },
     "Texts.csv: the table has no data line"},
    {"MissingLanguageCell", [] { return std::string("Code,EN,ES\nround,Round\n"); },
     "Texts.csv line 2: cell \"ES\" is missing"},
    {"NumericCell", [] { return std::string("Code,EN,ES\nround,Round,Ronda\nmyScore,12,Yo\n"); },
     "Texts.csv line 3: cell \"EN\" reads as a number"},
    {"RepeatedCode", [] { return std::string("Code,EN,ES\nround,Round,R\nround,Round,R\n"); },
     "Texts.csv line 3: code \"round\" repeats line 2"},
    {"BadHeader", [] { return std::string("Kode,EN,ES\nround,Round,Ronda\n"); },
     "Texts.csv line 1: the first column is \"Kode\""},
    {"UnknownLanguageColumn", [] { return std::string("Code,EN,XX\nround,Round,R\n"); },
     "Texts.csv line 1: column \"XX\" is not a language code"},
    {"Empty", [] { return std::string(); }, "Texts.csv line 1:"},
    {"BinaryJunk", Junk, "Texts.csv line 1:"},
    {"MillionLines", MillionLines, "Texts.csv line 10001: the table is longer than"},
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const DamagedTable& c, std::ostream* os) {
    *os << c.name;
}

class DamagedTexts : public ::testing::TestWithParam<DamagedTable> {};

} // namespace

TEST_P(DamagedTexts, TheGamePlaysWithFallbacksAndTheLogNamesTheLine) {
    const DamagedTable& c = GetParam();
    testing_support::TempDir dir;
    const fs::path exe = DOMINOES_BINARY;
    const fs::path copy = dir.path / "game";
    fs::create_directories(copy);
    fs::copy_file(exe, copy / "dominoes");
    fs::copy(exe.parent_path() / "assets", copy / "assets", fs::copy_options::recursive);
    // The unnamed stream closes at the end of this statement, so the whole table is on disk before
    // the program starts.
    std::ofstream(copy / "assets/Texts.csv", std::ios::binary) << c.text();
    const reliability::Outcome run = reliability::RunProgram(
        {(copy / "dominoes").string(), "--headless", "--fast", "--autoplay", "--frames", "3000",
         "--seed", "5", "--data-dir", (dir.path / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("texts show their codes"), std::string::npos);
    // The log line stays one readable line, whatever bytes the table held.
    const size_t at = run.err.find("Texts.csv");
    // If no newline follows, the count is still larger than the rest of the log, and substr stops
    // at its end.
    const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
    EXPECT_LT(line.size(), 300u) << line;
    EXPECT_EQ(line.find('\r'), std::string::npos);
}

// The names become part of the test names, so each must be unique in its table and hold letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Tables, DamagedTexts, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });
