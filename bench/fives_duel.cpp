// All Fives matches between two levels on the round value alone, before the match value plays
// the game (no scene, no window):
//   fives_duel A B --matches N --seed S [--target T] [--threads K] [--hard KEY=VALUE,...]
// with A and B among normal and hard, A the player in even matches and the opponent in odd
// ones. Prints one line: A's matches won, its rounds won, lost and even (a round is won by the
// side that scored more in it, its plays and its end), both sides' points per round and A's time
// per decision.
#include "round/FivesChoice.h"
#include "round/FivesScore.h"
#include "round/HardOpponent.h"
#include "round/Shuffle.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::string a, b;
    int matches = 100;
    uint64_t seed = 1;
    int target = 100;
    int threads = 1;
    HardSettings hard = FivesHardSettings();
};

struct MatchResult {
    bool won = false;
    int rounds = 0, roundsWon = 0, roundsLost = 0;
    long pointsA = 0, pointsB = 0;
    double squaredApart = 0;           // sum over rounds of (A's points - B's)^2
    std::vector<double> msPerDecision; // A's
};

std::unique_ptr<Opponent> Level(const std::string& name, const HardSettings& hard) {
    if (name == "hard") {
        return std::make_unique<HardOpponent>(hard);
    }
    return std::make_unique<FivesNormalOpponent>();
}

uint64_t Mix(uint64_t seed, uint64_t match, uint64_t salt) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + match * 0xBF58476D1CE4E5B9ull + salt;
    z = (z ^ (z >> 31)) * 0x94D049BB133111EBull;
    return z ^ (z >> 29);
}

// A stock slot not drawn yet, picked by the ordinary integers.
int AnyUndrawn(const RoundState& s, engine::IntRandom& ints) {
    int k = ints.Range(0, StockLeft(s));
    for (int i = 0; i < static_cast<int>(s.stock.size()); ++i) {
        if (!s.stock[static_cast<std::size_t>(i)].drawn && k-- == 0) {
            return i;
        }
    }
    return -1;
}

struct Seats {
    std::array<std::unique_ptr<Opponent>, 2> by; // by SideIndex
    Player a = Player::PLAYER;
};

// One round from its deal to its end; the points each side scored in it, by SideIndex.
std::array<int, 2> PlayRound(RoundState& s, Seats& seats, engine::IntRandom& ints,
                             MatchResult& out) {
    std::array<int, 2> points{};
    for (std::size_t i = 0; i < 2; ++i) {
        seats.by[i]->NewRound(kHandTiles);
    }
    for (HandOver h = Pending(s); h.next != Next::END_ROUND; h = Pending(s)) {
        const Player side = s.turn;
        Opponent& rival = *seats.by[SideIndex(Other(side))];
        if (h.next == Next::DRAW) {
            rival.RivalDrew(s.ends);
            ApplyDraw(s, side, AnyUndrawn(s, ints));
            continue;
        }
        if (h.next == Next::PASS) {
            rival.RivalPassed(s.ends);
            s.turn = h.side;
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        const Move m = seats.by[SideIndex(side)]->Choose(Observe(s, side), ints);
        if (side == seats.a) {
            out.msPerDecision.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        const TilePair tile = s.hands[SideIndex(side)][static_cast<std::size_t>(m.handIndex)];
        if (!ApplyPlay(s, side, m)) {
            std::fprintf(stderr, "fives_duel: a move the rules refuse was chosen\n");
            std::exit(1);
        }
        rival.RivalPlayed(tile);
        points[SideIndex(side)] += PlayPoints(s.board, s.ends);
        if (HandSize(s, side) > 0) {
            s.turn = Other(side);
        }
    }
    const FivesRoundEnd end = FivesEndOfRound(s);
    points[0] += end.myPoints;
    points[1] += end.oppPoints;
    return points;
}

MatchResult PlayMatch(const Options& o, int match) {
    Seats seats;
    seats.a = match % 2 == 0 ? Player::PLAYER : Player::IA;
    seats.by[SideIndex(seats.a)] = Level(o.a, o.hard);
    seats.by[SideIndex(Other(seats.a))] = Level(o.b, o.hard);
    engine::SeededByteSource bytes(Mix(o.seed, static_cast<uint64_t>(match), 1));
    engine::IntRandom ints(Mix(o.seed, static_cast<uint64_t>(match), 2));
    MatchResult out;
    RoundState s;
    for (bool next = false; !MatchOver(s.totals, o.target); next = true) {
        BeginRound(s, next);
        std::vector<TilePair> deck = DoubleSixSet();
        ByteShuffle(deck, bytes);
        Deal(s, deck);
        const std::array<int, 2> points = PlayRound(s, seats, ints, out);
        const int mine = points[SideIndex(seats.a)], theirs = points[SideIndex(Other(seats.a))];
        s.totals[0] += points[0];
        s.totals[1] += points[1];
        out.rounds += 1;
        out.roundsWon += mine > theirs ? 1 : 0;
        out.roundsLost += mine < theirs ? 1 : 0;
        out.pointsA += mine;
        out.pointsB += theirs;
        out.squaredApart += static_cast<double>((mine - theirs) * (mine - theirs));
    }
    out.won = s.totals[SideIndex(seats.a)] > s.totals[SideIndex(Other(seats.a))];
    return out;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    const auto k = std::min(values.size() - 1,
                            static_cast<std::size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
    return values[k];
}

void Report(const Options& o, const std::vector<MatchResult>& results) {
    long won = 0, rounds = 0, roundsWon = 0, roundsLost = 0, pointsA = 0, pointsB = 0;
    double squaredApart = 0;
    std::vector<double> times;
    for (const MatchResult& r : results) {
        won += r.won ? 1 : 0;
        rounds += r.rounds;
        roundsWon += r.roundsWon;
        roundsLost += r.roundsLost;
        pointsA += r.pointsA;
        pointsB += r.pointsB;
        squaredApart += r.squaredApart;
        times.insert(times.end(), r.msPerDecision.begin(), r.msPerDecision.end());
    }
    const auto pct = [](long part, long whole) {
        return 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    };
    std::printf(
        "fives_duel %s %s: matches %d, won %ld (%.1f %%), rounds %ld: won %.1f %%, lost "
        "%.1f %%, even %.1f %%, points per round %.1f vs %.1f (spread %.1f), ms/decision median "
        "%.2f "
        "p99 %.2f max %.2f\n",
        o.a.c_str(), o.b.c_str(), o.matches, won, pct(won, o.matches), rounds,
        pct(roundsWon, rounds), pct(roundsLost, rounds),
        pct(rounds - roundsWon - roundsLost, rounds),
        static_cast<double>(pointsA) / static_cast<double>(rounds),
        static_cast<double>(pointsB) / static_cast<double>(rounds),
        std::sqrt(
            squaredApart / static_cast<double>(rounds) -
            std::pow(static_cast<double>(pointsA - pointsB) / static_cast<double>(rounds), 2)),
        Percentile(times, 0.5), Percentile(times, 0.99), Percentile(times, 1.0));
}

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "fives_duel: %s\nusage: fives_duel A B --matches N --seed S [--target T] "
                 "[--threads K] [--hard KEY=VALUE,...]  (A, B: normal or hard)\n",
                 problem.c_str());
    std::exit(2);
}

// The knobs of Hard's All Fives search that are worth trying: the playout weights by name (an
// "r" in front names the rival's), and the rest below.
struct PolicyKnob {
    const char* key;
    float PlayoutPolicy::*weight;
};
constexpr PolicyKnob kPolicyKnobs[] = {{"block", &PlayoutPolicy::blocksRival},
                                       {"follow", &PlayoutPolicy::perFollowUp},
                                       {"double", &PlayoutPolicy::shedsDouble},
                                       {"noise", &PlayoutPolicy::noise},
                                       {"scored", &PlayoutPolicy::perScored}};

bool SetPolicyKnob(HardSettings& h, const std::string& key, float value) {
    for (const PolicyKnob& knob : kPolicyKnobs) {
        if (key == knob.key || key == std::string("r") + knob.key) {
            PlayoutPolicy& policy = key[0] == 'r' ? h.rivalPolicy : h.policy;
            policy.*knob.weight = value;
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
        const double value = eq == std::string::npos ? 1.0 : std::atof(item.c_str() + eq + 1);
        if (SetPolicyKnob(h, key, static_cast<float>(value))) {
            continue;
        }
        if (key == "playouts") {
            h.playouts = static_cast<int>(value);
        } else if (key == "point") {
            h.payoff.perFivesPoint = static_cast<float>(value);
        } else if (key == "exact") {
            h.solveKnownEndings = value != 0;
        } else {
            Usage("unknown --hard setting '" + key + "'");
        }
    }
}

Options Parse(int argc, char** argv) {
    Options o;
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage(arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--matches") {
            o.matches = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--seed") {
            o.seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--target") {
            o.target = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--threads") {
            o.threads = std::clamp(std::atoi(value().c_str()), 1, 64);
        } else if (arg == "--hard") {
            SetHard(o.hard, value());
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
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    std::vector<MatchResult> results(static_cast<std::size_t>(o.matches));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int m = next++; m < o.matches; m = next++) {
            results[static_cast<std::size_t>(m)] = PlayMatch(o, m);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < o.threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& t : pool) {
        t.join();
    }
    Report(o, results);
    return 0;
}
