// --verify-trace: recorded traces check out against the bytes of their runs; a deal from other
// bytes, a stock slot the bytes did not pick, an opponent's tile its rule would not have chosen
// and bytes that run out are each named by their line; what the trace cannot settle (Hard's
// plays) is counted as unchecked, never passed.
#include "cli/TraceCheck.h"
#include "round/Match.h"
#include "round/NormalOpponent.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<json> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<json> out;
    for (std::string line; std::getline(in, line);) {
        out.push_back(json::parse(line));
    }
    return out;
}

cli::TraceCheck Check(const std::vector<json>& lines, engine::ByteSource& bytes) {
    std::stringstream text;
    for (const json& e : lines) {
        text << e.dump() << "\n";
    }
    const bool exhausted = false;
    return cli::CheckTrace(text, bytes, exhausted);
}

// The recorded traces are named for their seed: pictures_13.jsonl ran with --seed 13,
// fives_hard_8.jsonl with --seed 8.
uint64_t SeedOf(const fs::path& file) {
    const std::string stem = file.stem().string();
    return std::stoull(stem.substr(stem.rfind('_') + 1));
}

bool AgainstHard(const fs::path& file) {
    return file.stem().string().find("_hard_") != std::string::npos;
}

std::vector<fs::path> RecordedTraces() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(DOMINOES_TRACES)) {
        if (entry.path().extension() == ".jsonl") {
            out.push_back(entry.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(TraceCheck, RecordedTracesAgreeWithTheBytesOfTheirRuns) {
    const auto traces = RecordedTraces();
    ASSERT_FALSE(traces.empty());
    for (const fs::path& file : traces) {
        engine::SeededByteSource bytes(SeedOf(file));
        const cli::TraceCheck r = Check(Lines(file), bytes);
        EXPECT_TRUE(r.ok()) << file << ": " << r.fault;
        EXPECT_GT(r.deals, 0) << file;
        if (AgainstHard(file)) {
            // Hard's search is not re-run: its plays are counted as unchecked, never as passed.
            EXPECT_EQ(r.opponentPlays, 0) << file;
            EXPECT_GT(r.unchecked, 0) << file;
        } else {
            EXPECT_GT(r.opponentPlays, 0) << file;
            EXPECT_EQ(r.unchecked, 0) << file;
        }
    }
}

// The line number (from 1) of the first opponent draw, after changing it to another slot left.
std::size_t TakeAnotherSlot(std::vector<json>& lines) {
    std::vector<int> drawn;
    json stock;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        json& e = lines[i];
        if (e["event"] == "round_start") {
            drawn.clear();
            stock = e["stock"];
        } else if (e["event"] == "draw" && e["side"] == "IA") {
            for (int slot = 0; slot < 14; ++slot) {
                if (slot != e["stock_index"] &&
                    std::find(drawn.begin(), drawn.end(), slot) == drawn.end()) {
                    e["stock_index"] = slot;
                    e["tile"] = stock[static_cast<std::size_t>(slot)];
                    return i + 1;
                }
            }
        } else if (e["event"] == "draw") {
            drawn.push_back(e["stock_index"]);
        }
    }
    return 0;
}

TEST(TraceCheck, ADrawTheBytesDidNotPickIsNamed) {
    const fs::path file = RecordedTraces().front();
    std::vector<json> lines = Lines(file);
    const std::size_t line = TakeAnotherSlot(lines);
    ASSERT_GT(line, 0u) << "the opponent never drew in " << file;
    engine::SeededByteSource bytes(SeedOf(file));
    const cli::TraceCheck r = Check(lines, bytes);
    EXPECT_EQ(r.fault.rfind("line " + std::to_string(line) + ": the opponent took stock slot", 0),
              0u)
        << r.fault;
}

TEST(TraceCheck, ADealFromOtherBytesIsNamed) {
    const fs::path file = RecordedTraces().front();
    engine::SeededByteSource other(SeedOf(file) + 1);
    const cli::TraceCheck r = Check(Lines(file), other);
    EXPECT_EQ(r.fault, "line 1: round 1 was not dealt by the shuffle of the bytes");
    EXPECT_EQ(r.deals, 0);
}

TEST(TraceCheck, BytesThatRunOutAreNamed) {
    const fs::path file = RecordedTraces().front();
    std::vector<uint8_t> few(8, 0);
    bool exhausted = false;
    engine::FileByteSource bytes(few, [&exhausted] { exhausted = true; });
    std::stringstream text;
    for (const json& e : Lines(file)) {
        text << e.dump() << "\n";
    }
    const cli::TraceCheck r = cli::CheckTrace(text, bytes, exhausted);
    EXPECT_EQ(r.fault, "line 1: the random bytes ran out");
}

// A round dealt by the match, traced by hand: the opener's first tile, then the opponent's tile,
// which is not the one its rule picks, where the hand gives it a choice.
struct HandTrace {
    std::vector<json> lines;
    std::size_t wrongLine = 0;
};

json TilesOf(const std::vector<TilePair>& tiles) {
    json out = json::array();
    for (const TilePair& t : tiles) {
        out.push_back({t[0], t[1]});
    }
    return out;
}

json PlayLine(Player side, const RoundState& r, const Move& m) {
    const TilePair t = r.hands[SideIndex(side)][static_cast<std::size_t>(m.handIndex)];
    static const char* names[] = {"NONE", "FIRST", "LEFT", "RIGHT", "BOTH"};
    return {{"event", "play"},
            {"side", side == Player::PLAYER ? "PLAYER" : "IA"},
            {"hand_index", m.handIndex},
            {"tile", {t[0], t[1]}},
            {"branch", names[static_cast<int>(m.branch)]}};
}

HandTrace OpponentChoosesOtherwise(uint64_t seed, const char* level) {
    HandTrace out;
    engine::SeededByteSource bytes(seed);
    Match m{MatchRules{}};
    m.Deal(false, bytes);
    RoundState r = m.round();
    std::vector<TilePair> stock;
    for (const StockTile& s : r.stock) {
        stock.push_back(s.tile);
    }
    out.lines.push_back({{"event", "round_start"},
                         {"round", 1},
                         {"mode", "CLASSIC"},
                         {"opponent_level", level},
                         {"player", TilesOf(r.hands[0])},
                         {"opponent", TilesOf(r.hands[1])},
                         {"stock", TilesOf(stock)}});
    if (r.turn == Player::PLAYER) {
        const Move first = LegalMoves(r, Player::PLAYER).front();
        out.lines.push_back(PlayLine(Player::PLAYER, r, first));
        ApplyPlay(r, Player::PLAYER, first);
    }
    const int rule = NormalTileIndex(r.hands[1], r.ends);
    for (const Move& other : LegalMoves(r, Player::IA)) {
        if (other.handIndex != rule) {
            out.lines.push_back(PlayLine(Player::IA, r, other));
            out.wrongLine = out.lines.size();
            break;
        }
    }
    return out;
}

TEST(TraceCheck, AnOpponentsTileItsRuleWouldNotChooseIsNamedAndHardsIsNotPassed) {
    for (uint64_t seed = 1; seed < 200; ++seed) {
        const HandTrace normal = OpponentChoosesOtherwise(seed, "normal");
        if (normal.wrongLine == 0) {
            continue; // no choice for the opponent in this deal
        }
        engine::SeededByteSource bytes(seed);
        const cli::TraceCheck r = Check(normal.lines, bytes);
        EXPECT_NE(r.fault.find("line " + std::to_string(normal.wrongLine) + ": the opponent laid"),
                  std::string::npos)
            << r.fault;
        engine::SeededByteSource again(seed);
        const cli::TraceCheck hard = Check(OpponentChoosesOtherwise(seed, "hard").lines, again);
        EXPECT_TRUE(hard.ok()) << hard.fault;
        EXPECT_EQ(hard.opponentPlays, 0);
        EXPECT_EQ(hard.unchecked, 1) << "Hard's play is counted as not checked";
        return;
    }
    FAIL() << "no deal gave the opponent a choice";
}

} // namespace
