// All Fives matches between two levels on the round value alone, before the match value plays
// the game (no scene, no window):
//   fives_duel A B [MATCHES [SEED [TARGET]]]
// with A and B among normal and hard, A the player in even matches and the opponent in odd
// ones. A stand-in for the duel's own All Fives until the match value plays the game. Prints one
// line: A's matches won, its rounds won, lost and even (a round is won by the side that scored more
// in it, its plays and its end), both sides' points per round and A's time per decision.
#include "DuelCommon.h"
#include "round/FivesChoice.h"
#include "round/FivesScore.h"
#include "round/HardOpponent.h"
#include "round/Shuffle.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string a, b;
    int matches = 100;
    uint64_t seed = 1;
    int target = 100;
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
            ApplyDraw(s, side, PickUndrawn(s, ints));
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
                 "fives_duel: %s\nusage: fives_duel A B [MATCHES [SEED [TARGET]]]  (A, B: normal "
                 "or hard)\n",
                 problem.c_str());
    std::exit(2);
}

long Whole(const char* text, long lo, long hi) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < lo || n > hi) {
        Usage(std::string("not a whole number from ") + std::to_string(lo) + " to " +
              std::to_string(hi) + ": '" + text + "'");
    }
    return n;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 6) {
        Usage("name two levels");
    }
    Options o;
    o.a = argv[1];
    o.b = argv[2];
    for (const std::string& level : {o.a, o.b}) {
        if (level != "normal" && level != "hard") {
            Usage("unknown level '" + level + "'");
        }
    }
    o.matches = argc > 3 ? static_cast<int>(Whole(argv[3], 1, 1000000)) : o.matches;
    o.seed = argc > 4 ? static_cast<uint64_t>(Whole(argv[4], 0, 0x7FFFFFFFFFFFFFFF)) : o.seed;
    o.target = argc > 5 ? static_cast<int>(Whole(argv[5], 1, 100000)) : o.target;
    // One match after the other: the times are those of a phone with no spare core.
    std::vector<MatchResult> results;
    for (int m = 0; m < o.matches; ++m) {
        results.push_back(PlayMatch(o, m));
    }
    Report(o, results);
    return 0;
}
