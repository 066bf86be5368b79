// Matches between two opponent levels on the match value alone (no scene, no window):
//   duel A B --matches N --seed S [--mode classic|block|fives] [--target T] [--threads K]
//            [--hard KEY=VALUE,...]
// with A and B among normal and hard, sides alternating from match to match, each level with its
// rule set's own settings (the --hard knobs over them). Prints one line: A's matches and rounds
// won (a round is won by the side it gave more points), both sides' points per round and A's
// time per decision.
#include "DuelCommon.h"
#include "round/HardOpponent.h"
#include "round/Match.h"
#include "round/Opponent.h"
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::string a, b;
    int matches = 100;
    uint64_t seed = 1;
    GameMode mode = GameMode::CLASSIC;
    int target = 100;
    int threads = 1;
    // Shared by both sides: in a hard against hard match the two levels get the same settings.
    HardSettings hard;
};

// Hard with the knobs given; Normal has none, only its rule for the rule set.
std::unique_ptr<Opponent> MakeLevel(const std::string& name, const Options& o) {
    if (name == "hard") {
        return std::make_unique<HardOpponent>(o.hard);
    }
    return MakeOpponent(OpponentLevel::NORMAL, o.mode);
}

// What one match gave side A.
struct MatchResult {
    // Stays false when the match ends with equal totals.
    bool won = false;
    // A round that leaves both sides equal counts in rounds but not in roundsWon.
    int rounds = 0, roundsWon = 0;
    long pointsA = 0, pointsB = 0;
    std::vector<double> msPerDecision; // A's
};

// A's decision, timed: the opponent's seat asks the match, the player's seat its own level.
MatchMove Decide(Match& match, Opponent& playerSeat, Player a, engine::IntRandom& ints,
                 engine::ByteSource& bytes, MatchResult& out) {
    const Player side = match.turn();
    const auto start = std::chrono::steady_clock::now();
    MatchMove move;
    if (side == Player::IA) {
        move = match.OpponentMove(ints, bytes);
    } else {
        const Move m = playerSeat.Choose(Observe(match.round(), side), ints);
        move = Play::At(m.handIndex, m.branch);
    }
    if (side == a) {
        out.msPerDecision.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return move;
}

// Plays a round to its end, both seats drawing a random undrawn slot from the ordinary
// integers; the player's seat is told what its rival does, as the match tells its opponent.
void PlayRound(Match& match, Opponent& playerSeat, Player a, engine::IntRandom& ints,
               engine::ByteSource& bytes, MatchResult& out) {
    playerSeat.NewRound(HandSize(match.round(), Player::IA));
    while (!match.roundOver()) {
        MatchMove move = Pass{};
        const Due due = match.due();
        if (due == Due::DRAW) {
            move = Draw{PickUndrawn(match.round(), ints)};
        } else if (due == Due::PLAY) {
            move = Decide(match, playerSeat, a, ints, bytes, out);
        }
        const MoveResult result = match.Submit(match.turn(), move);
        if (!result.ok()) {
            std::fprintf(stderr, "duel: a move the rules refuse was chosen (%s)\n",
                         std::string(RefusalText(result.refusal)).c_str());
            std::exit(1);
        }
        for (const MatchEvent& e : result.events) {
            TellOpponent(playerSeat, Player::PLAYER, e);
        }
    }
}

MatchResult PlayMatch(const Options& o, int match) {
    const Player a = match % 2 == 0 ? Player::PLAYER : Player::IA;
    const std::string& playerLevel = a == Player::PLAYER ? o.a : o.b;
    const std::string& opponentLevel = a == Player::PLAYER ? o.b : o.a;
    std::unique_ptr<Opponent> playerSeat = MakeLevel(playerLevel, o);
    const MatchRules rules{o.mode, ParseLevel(opponentLevel).value_or(OpponentLevel::NORMAL),
                           o.target};
    Match m(rules, MakeLevel(opponentLevel, o));
    engine::SeededByteSource bytes(Mix(o.seed, static_cast<uint64_t>(match), 1));
    engine::IntRandom ints(Mix(o.seed, static_cast<uint64_t>(match), 2));
    MatchResult out;
    for (bool next = false; !m.over(); next = true) {
        m.Deal(next, bytes);
        PlayRound(m, *playerSeat, a, ints, bytes, out);
        const std::array<int32_t, 2> points = RoundPoints(m.round());
        const int mine = points[SideIndex(a)], theirs = points[SideIndex(Other(a))];
        out.rounds += 1;
        out.roundsWon += mine > theirs ? 1 : 0;
        out.pointsA += mine;
        out.pointsB += theirs;
    }
    const auto& totals = m.round().totals;
    out.won = totals[SideIndex(a)] > totals[SideIndex(Other(a))];
    return out;
}

void Report(const Options& o, const std::vector<MatchResult>& results) {
    long won = 0, rounds = 0, roundsWon = 0, pointsA = 0, pointsB = 0;
    std::vector<double> times;
    for (const MatchResult& r : results) {
        won += r.won ? 1 : 0;
        rounds += r.rounds;
        roundsWon += r.roundsWon;
        pointsA += r.pointsA;
        pointsB += r.pointsB;
        times.insert(times.end(), r.msPerDecision.begin(), r.msPerDecision.end());
    }
    // Total over total, so a long match weighs more than a short one. The divisor is not zero,
    // since Parse asks for at least one match and each match plays at least one round.
    const double share = static_cast<double>(roundsWon) / static_cast<double>(rounds);
    // The 95 % interval of the share of rounds won, with matches as the independent units.
    double spread = 0;
    const double n = static_cast<double>(results.size());
    const double meanRounds = static_cast<double>(rounds) / n;
    for (const MatchResult& r : results) {
        // How far A's wins in this match lie from what the overall share predicts for its length.
        // Rounds within a match are not treated as independent samples.
        const double d = r.roundsWon - share * r.rounds;
        spread += d * d;
    }
    // The standard error of a ratio, with 1.96 as the normal 95 % factor. Two matches of 8 rounds
    // with 6 and 2 won give share 0.5, spread 8 and 1.96 * 2 / 8 = 0.49, printed as 49.0. A single
    // match has no spread to measure and gives 0.
    const double half = n > 1 ? 1.96 * std::sqrt(spread / (n * (n - 1))) / meanRounds : 0.0;
    std::printf("duel %s %s: matches %d, won %ld (%.1f %%), rounds won %.1f %% \xC2\xB1 %.1f, "
                "points per round %.2f vs %.2f, ms/decision median %.1f p99 %.1f\n",
                o.a.c_str(), o.b.c_str(), o.matches, won, 100.0 * static_cast<double>(won) / n,
                100.0 * share, 100.0 * half,
                static_cast<double>(pointsA) / static_cast<double>(rounds),
                static_cast<double>(pointsB) / static_cast<double>(rounds), Percentile(times, 0.5),
                Percentile(times, 0.99));
}

std::vector<MatchResult> PlayAll(const Options& o) {
    // Sized before any thread starts, so each match writes to its own slot without a lock, and the
    // results stay in match order however the work was shared out.
    std::vector<MatchResult> results(static_cast<std::size_t>(o.matches));
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic increment gives each match number to one thread only. A thread stops at the
        // first number past the end.
        for (int m = next++; m < o.matches; m = next++) {
            results[static_cast<std::size_t>(m)] = PlayMatch(o, m);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: --threads 4 adds three.
    for (int t = 1; t < o.threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    // All threads must be joined before the results are read and before the locals that work
    // captured by reference go away.
    for (std::thread& t : pool) {
        t.join();
    }
    return results;
}

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "duel: %s\nusage: duel A B --matches N --seed S [--mode classic|block|fives] "
                 "[--target T] [--threads K] [--hard KEY=VALUE,...]  (A, B: normal or hard)\n",
                 problem.c_str());
    std::exit(2);
}

std::optional<long> Number(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text has to be a number, so "12x" is refused. Empty text needs its own test,
    // because strtol stops at once on the terminator and would pass it as 0.
    if (text.empty() || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

// Developer knobs of the Hard level, for measuring what each idea is worth: the playout
// weights by name (an "r" in front names the rival's), and the rest below.
struct PolicyKnob {
    const char* key;
    float PlayoutPolicy::*weight;
};
constexpr PolicyKnob kPolicyKnobs[] = {{"block", &PlayoutPolicy::blocksRival},
                                       {"follow", &PlayoutPolicy::perFollowUp},
                                       {"double", &PlayoutPolicy::shedsDouble},
                                       {"noise", &PlayoutPolicy::noise},
                                       {"scored", &PlayoutPolicy::perScored}};

bool SetPolicyKnob(HardSettings& h, const std::string& key, double value) {
    for (const PolicyKnob& knob : kPolicyKnobs) {
        if (key == knob.key || key == std::string("r") + knob.key) {
            // The first letter alone picks the policy, which holds only while no key in the table
            // begins with r. "rblock" sets blocksRival in rivalPolicy.
            PlayoutPolicy& policy = key[0] == 'r' ? h.rivalPolicy : h.policy;
            policy.*knob.weight = static_cast<float>(value);
            return true;
        }
    }
    return false;
}

void SetHard(HardSettings& h, const std::string& list) {
    std::stringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        const auto eq = item.find('=');
        const std::string key = item.substr(0, eq);
        double value = 1.0;
        if (eq != std::string::npos) {
            char* end = nullptr;
            value = std::strtod(item.c_str() + eq + 1, &end);
            if (end == item.c_str() + eq + 1 || *end != '\0') {
                Usage("--hard " + key + " takes a number");
            }
        }
        if (SetPolicyKnob(h, key, value)) {
            continue;
        }
        if (key == "playouts") {
            h.playouts = static_cast<int>(value);
        } else if (key == "remember") {
            h.remember = value != 0;
        } else if (key == "halving") {
            h.halving = value != 0;
        } else if (key == "exact") {
            h.solveKnownEndings = value != 0;
        } else if (key == "positions") {
            h.exactPositions = static_cast<long>(value);
        } else if (key == "point") {
            h.payoff.perPoint = static_cast<float>(value);
        } else if (key == "fivespoint") {
            h.payoff.perFivesPoint = static_cast<float>(value);
        } else {
            Usage("unknown --hard setting '" + key + "'");
        }
    }
}

Options Parse(int argc, char** argv) {
    Options o;
    std::vector<std::string> levels, knobs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage(arg + " needs a value");
            }
            return argv[++i];
        };
        const auto count = [&](long lo, long hi) {
            const std::string text = value();
            const std::optional<long> n = Number(text);
            if (!n || *n < lo || *n > hi) {
                Usage(arg + " takes a whole number from " + std::to_string(lo) + " to " +
                      std::to_string(hi) + ", not '" + text + "'");
            }
            return *n;
        };
        if (arg == "--matches") {
            o.matches = static_cast<int>(count(1, 10000000));
        } else if (arg == "--seed") {
            o.seed = static_cast<uint64_t>(count(0, 0x7FFFFFFFFFFFFFFF));
        } else if (arg == "--target") {
            o.target = static_cast<int>(count(1, 100000));
        } else if (arg == "--threads") {
            o.threads = static_cast<int>(count(1, 256));
        } else if (arg == "--mode") {
            const std::string mode = value();
            const std::optional<GameMode> parsed = ParseMode(mode);
            if (!parsed) {
                Usage("--mode takes classic, block or fives, not '" + mode + "'");
            }
            o.mode = *parsed;
        } else if (arg == "--hard") {
            knobs.push_back(value());
        } else if (arg == "normal" || arg == "hard") {
            levels.push_back(arg);
        } else {
            Usage("unknown argument '" + arg + "'");
        }
    }
    if (levels.size() != 2) {
        Usage("name two levels");
    }
    o.a = levels[0];
    o.b = levels[1];
    // The knobs go over the rule set's own settings, whatever the order they came in.
    o.hard = o.mode == GameMode::FIVES ? FivesHardSettings() : HardSettings{};
    for (const std::string& list : knobs) {
        SetHard(o.hard, list);
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    Report(o, PlayAll(o));
    return 0;
}
