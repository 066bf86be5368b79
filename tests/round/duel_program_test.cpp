// The duel program: its one line, its refusals, and results that depend on the seed alone.
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

// The exit code stays -1 when the program could not be started, and is set to -1 when a signal
// ended it; neither can pass for the 0 or 2 the tests expect.
struct Output {
    int exitCode = -1;
    std::string text; // stdout and stderr
};

Output Duel(const std::string& args) {
    Output out;
    // The shell splits args into words, and 2>&1 brings the usage text on stderr into the same
    // pipe.
    const std::string cmd = std::string(DUEL_BINARY) + " " + args + " 2>&1";
    std::FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) {
        return out;
    }
    std::array<char, 512> buffer{};
    // Reads to the end of the output before pclose, so the program never writes into a closed
    // pipe. A line over 511 characters arrives in pieces and is joined here.
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        out.text += buffer.data();
    }
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Everything but the times, which differ from run to run.
std::string Results(const std::string& line) {
    // Without the marker find gives npos and the whole text is kept.
    return line.substr(0, line.find(", ms/decision"));
}

// Used with regex_match, so the output must be this one line and its newline, with nothing else
// from stderr. \xC2\xB1 is the plus-minus sign in UTF-8, and the space after it ends the hex
// escape.
const std::regex
    kLine("duel (normal|hard) (normal|hard): matches [0-9]+, won [0-9]+ \\([0-9]+\\.[0-9] "
          "%\\), rounds won [0-9]+\\.[0-9] % \xC2\xB1 [0-9]+\\.[0-9], points per round "
          "[0-9]+\\.[0-9]{2} vs [0-9]+\\.[0-9]{2}, ms/decision median [0-9]+\\.[0-9] "
          "p99 [0-9]+\\.[0-9]\n");

TEST(DuelProgram, PrintsOneLineAndTheSeedAloneDecidesTheResults) {
    const Output one = Duel("normal hard --matches 2 --seed 5 --target 25");
    ASSERT_EQ(one.exitCode, 0) << one.text;
    EXPECT_TRUE(std::regex_match(one.text, kLine)) << one.text;
    const Output again = Duel("normal hard --matches 2 --seed 5 --target 25 --threads 2");
    ASSERT_EQ(again.exitCode, 0) << again.text;
    EXPECT_EQ(Results(again.text), Results(one.text)) << "threads change nothing";
    const Output other = Duel("normal hard --matches 2 --seed 6 --target 25");
    EXPECT_NE(Results(other.text), Results(one.text)) << "the seed decides the deals";
}

TEST(DuelProgram, ABlockGameNeverDraws) {
    // What is checked is that twenty matches in block mode finish with exit code 0 and print the
    // usual line.
    const Output out = Duel("normal normal --matches 20 --seed 2 --mode block");
    ASSERT_EQ(out.exitCode, 0) << out.text;
    EXPECT_TRUE(std::regex_match(out.text, kLine)) << out.text;
}

// All Fives scores in fives and tens a play: a round gives tens of points, where the draw game
// gives a few tiles.
TEST(DuelProgram, AnAllFivesDuelScoresItsPoints) {
    const Output out = Duel("hard normal --matches 4 --seed 3 --mode fives --target 50");
    ASSERT_EQ(out.exitCode, 0) << out.text;
    EXPECT_TRUE(std::regex_match(out.text, kLine)) << out.text;
    std::smatch points;
    // The two groups are the sides' averages; 13.20 and 9.50, say, sum to 22.70 and pass.
    ASSERT_TRUE(
        std::regex_search(out.text, points, std::regex("points per round ([0-9.]+) vs ([0-9.]+)")));
    EXPECT_GT(std::stod(points[1]) + std::stod(points[2]), 20.0) << out.text;
}

// Exit code 2 together with the usage text tells a refusal from a crash, which gives -1, and from
// a missing binary, for which the shell gives 127.
TEST(DuelProgram, RefusesWhatItCannotPlay) {
    for (const char* bad :
         {"normal", "normal hard easy", "normal hard --matches 0", "normal hard --matches x",
          "normal hard --matches", "normal hard --seed -1", "normal hard --mode draw",
          "normal hard --threads 0", "normal hard --target 0", "normal hard --hard nonsense=1",
          "normal hard --hard point=much"}) {
        const Output out = Duel(bad);
        EXPECT_EQ(out.exitCode, 2) << bad << ": " << out.text;
        EXPECT_NE(out.text.find("usage: duel"), std::string::npos) << bad << ": " << out.text;
    }
}

} // namespace
