// Saved state survives a hard kill at any moment: the program, or a writer that keeps buying
// themes, is killed with SIGKILL while it runs, and the store it leaves must load whole and
// hold a state that was really saved, never a mix or nothing.
#include "round/MatchFile.h"
#include "engine/Prefs.h"
#include "reliability/ChildProcess.h"
#include "support/JsonLines.h"
#include "support/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const char* const kKeys[] = {"FgER6Dwvvx334PI1", "SB20q1h8Wjy76aeP", "cbgBgf46ndjw780d",
                             "7hgyty6_lkjhj7gh", "1dMkj_mkhghGy223", "jNbh&trthH__MNUG",
                             "9jNhd638h3Vbnis9"};
constexpr int kKills = 10;

json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The store as the game loads it: no complaint, no moving aside, every key there.
void ExpectLoadsWhole(const fs::path& file, const json& parsed) {
    ASSERT_FALSE(parsed.is_discarded()) << "prefs.json is not JSON after the kill";
    ASSERT_TRUE(parsed.is_object());
    for (const char* key : kKeys) {
        EXPECT_TRUE(parsed.contains(key)) << key << " is missing after the kill";
    }
    std::vector<std::string> complaints;
    engine::PreferenceStore store(file.string(),
                                  [&](const std::string& line) { complaints.push_back(line); });
    store.Load();
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    EXPECT_EQ(store.values().size(), parsed.size());
}

void WriteFirstLaunchStore(const fs::path& file, int diamonds) {
    engine::PreferenceStore store(file.string());
    const int ints[] = {1, 1, -1, 0, diamonds, -1, 0};
    for (size_t i = 0; i < 7; ++i) {
        if (ints[i] >= 0) {
            store.SetInt(kKeys[i], ints[i]);
        }
    }
    store.SetString(kKeys[2], "EN");
    store.SetString(kKeys[5], "100000000");
    ASSERT_TRUE(store.Save());
}

} // namespace

TEST(KillAnyMoment, TheThemeShopWriterLeavesAStateItReallySaved) {
    testing_support::TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    WriteFirstLaunchStore(file, 0);
    json before = ReadJson(file);
    std::mt19937 random(4711);
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        reliability::Child writer({STORE_WRITER, file.string(), std::to_string(kill + 1)}, true);
        // The writer's own progress is the clock: it is killed right after it announced its
        // n-th save, somewhere in the rename or in what comes after it.
        const auto saves = static_cast<long>(1 + random() % 25);
        writer.ReadUntil([&](const std::string& out) {
            return std::count(out.begin(), out.end(), '\n') >= saves;
        });
        const reliability::Outcome end = writer.Kill();
        ASSERT_EQ(end.signal, SIGKILL) << "the writer ended by itself: " << end.exitCode;
        std::vector<json> saved = {before};
        std::istringstream lines(writer.text());
        for (std::string line; std::getline(lines, line);) {
            if (const json j = json::parse(line, nullptr, false); !j.is_discarded()) {
                saved.push_back(j);
            }
        }
        const json after = ReadJson(file);
        ExpectLoadsWhole(file, after);
        EXPECT_NE(std::find(saved.begin(), saved.end(), after), saved.end())
            << "the store holds a state that was never saved: " << after.dump();
        before = after;
    }
}

TEST(KillAnyMoment, TheGameLeavesTheStoreItStartedWithOrOneItSaved) {
    testing_support::TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    std::mt19937 random(815);
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int diamonds = 10 * kill;
        WriteFirstLaunchStore(file, diamonds);
        const json before = ReadJson(file);
        reliability::Child game({DOMINOES_BINARY, "--headless", "--fast", "--autoplay", "--seed",
                                 std::to_string(kill + 1), "--data-dir", dir.path.string()},
                                false);
        // Its log is the clock: killed after a random share of the start and the first turns.
        const auto bytes = static_cast<size_t>(random() % 3000);
        game.ReadUntil([&](const std::string& err) { return err.size() >= bytes; });
        const reliability::Outcome end = game.Kill();
        ASSERT_EQ(end.signal, SIGKILL) << end.err;
        const json after = ReadJson(file);
        ExpectLoadsWhole(file, after);
        for (const char* key : kKeys) {
            if (std::string(key) == "1dMkj_mkhghGy223") {
                // Only won matches change it, two diamonds each.
                const int now = after.value(key, -1);
                EXPECT_TRUE(now >= diamonds && (now - diamonds) % 2 == 0) << now;
            } else if (std::string(key) != "9jNhd638h3Vbnis9") {
                EXPECT_EQ(after[key], before[key]) << key;
            }
        }
    }
}

namespace {

// The match file as the game loads it: a whole match that play could have reached.
void ExpectAWholeMatch(const json& parsed) {
    ASSERT_FALSE(parsed.is_discarded()) << "match.json is not JSON after the kill";
    std::string why;
    EXPECT_TRUE(MatchFromText(parsed.dump(), why)) << why << ": " << parsed.dump();
}

std::vector<json> Lines(const std::string& text) {
    return testing_support::JsonLines(text);
}

} // namespace

TEST(KillAnyMoment, TheMatchWriterLeavesAMatchItReallySaved) {
    testing_support::TempDir dir;
    const fs::path file = dir.path / "match.json";
    std::optional<json> before; // none until the first save
    std::mt19937 random(2024);
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Each run goes on with the match the one before left: in a flight, a draw, a round
        // end, or in the middle of a save.
        reliability::Child writer({MATCH_WRITER, dir.path.string(), std::to_string(kill + 1)},
                                  true);
        const auto saves = static_cast<long>(1 + random() % 60);
        writer.ReadUntil([&](const std::string& out) {
            return std::count(out.begin(), out.end(), '\n') >= saves;
        });
        const reliability::Outcome end = writer.Kill();
        ASSERT_EQ(end.signal, SIGKILL) << "the writer ended by itself: " << end.err;
        std::vector<json> saved = Lines(writer.text());
        if (before) {
            saved.push_back(*before);
        }
        ASSERT_TRUE(fs::exists(file)) << "no match was left at all";
        const json after = ReadJson(file);
        ExpectAWholeMatch(after);
        EXPECT_NE(std::find(saved.begin(), saved.end(), after), saved.end())
            << "match.json holds a match that was never saved: " << after.dump();
        before = after;
    }
}

// Killed well into a match and started again on the same folder, the game rebuilds the match
// it last saved, says so in its trace, and plays it to its end from the totals it had.
TEST(KillAndResume, TheMatchGoesOnFromTheLastSaveToItsEnd) {
    testing_support::TempDir dir;
    const std::vector<std::string> common = {DOMINOES_BINARY, "--headless", "--fast",
                                             "--autoplay",    "--data-dir", dir.path.string()};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> argv = common;
        argv.insert(argv.end(), more.begin(), more.end());
        return argv;
    };
    reliability::Child first(with({"--seed", "11", "--trace", "/dev/stdout"}), true);
    first.ReadUntil([](const std::string& out) {
        const auto lines = Lines(out);
        return !lines.empty() && lines.back().value("frame", 0) >= 1500;
    });
    ASSERT_EQ(first.Kill().signal, SIGKILL);
    const json saved = ReadJson(dir.path / "match.json");
    ExpectAWholeMatch(saved);

    const fs::path trace = dir.path / "after.jsonl";
    const reliability::Outcome second = reliability::RunProgram(
        with({"--seed", "12", "--matches", "1", "--trace", trace.string()}));
    ASSERT_EQ(second.exitCode, 0) << second.err.substr(0, 2000);
    std::ifstream in(trace);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<json> events = Lines(text.str());
    ASSERT_FALSE(events.empty());
    const json& opening = events.front();
    json standing = saved; // what play goes on from
    if (opening["event"] == "round_start") {
        // Killed once the round's end was counted, before its file was saved scored: that round
        // is not played again; the next is dealt under the totals counted.
        ASSERT_FALSE(opening.value("new_match", true))
            << "the match was dealt anew: " << opening.dump();
        const json record = ReadJson(dir.path / "stats.json");
        EXPECT_EQ(opening["round"], saved["round"].get<int>() + 1);
        EXPECT_EQ(opening["my_total"], record["last_counted.my_total"]);
        EXPECT_EQ(opening["opp_total"], record["last_counted.opp_total"]);
        standing = opening;
    } else {
        const json& resume = opening;
        ASSERT_EQ(resume["event"], "resume") << "the match was dealt anew: " << resume.dump();
        for (const char* key : {"round", "my_total", "opp_total", "mode", "images", "turn",
                                "player", "opponent", "board"}) {
            EXPECT_EQ(resume[key], saved[key]) << key;
        }
        json stock = saved["stock"];
        for (const json& slot : saved["drawn"]) {
            stock[slot.get<std::size_t>()] = nullptr;
        }
        EXPECT_EQ(resume["stock"], stock);
    }

    const auto ends = std::find_if(events.begin(), events.end(),
                                   [](const json& e) { return e["event"] == "round_end"; });
    ASSERT_NE(ends, events.end());
    EXPECT_EQ((*ends)["my_total"],
              standing["my_total"].get<int>() + (*ends)["opp_count"].get<int>());
    EXPECT_EQ((*ends)["opp_total"],
              standing["opp_total"].get<int>() + (*ends)["my_count"].get<int>());
    EXPECT_EQ(events.back()["event"], "round_end");
    EXPECT_TRUE(events.back()["match_over"].get<bool>());
    EXPECT_FALSE(fs::exists(dir.path / "match.json")) << "a finished match is not kept";
}
