#include "round/HardOpponent.h"
#include "round/Endgame.h"
#include "round/FivesScore.h"
#include <algorithm>
#include <bit>
#include <vector>

namespace {

using Candidate = HardOpponent::Candidate;

// The finalist that did best; `candidates` is not empty and holds a finalist.
const Candidate& Best(const std::vector<Candidate>& candidates) {
    const Candidate* best = &candidates.front();
    for (const Candidate& c : candidates) {
        if (c.finalist && (!best->finalist || c.Mean() > best->Mean())) {
            best = &c;
        }
    }
    return *best;
}

// The moves open in `seen`, one per distinct outcome (both ends alike give one); `world` is
// the round as far as it is seen.
std::vector<Candidate> Candidates(const Observation& seen, const SampledRound& world) {
    std::vector<Candidate> out;
    for (int i = 0; i < static_cast<int>(seen.hand.size()); ++i) {
        const TilePair& tile = seen.hand[static_cast<std::size_t>(i)];
        const auto id = static_cast<int8_t>(TileId(tile));
        const Branch where = WhereFits(seen.ends, tile);
        if (where == Branch::FIRST) {
            out.push_back({{i, Branch::FIRST}, {id, 2}});
        }
        if (where == Branch::LEFT || where == Branch::BOTH) {
            out.push_back({{i, Branch::LEFT}, {id, 0}});
        }
        if (where == Branch::RIGHT || (where == Branch::BOTH && !EndsAlike(world))) {
            out.push_back({{i, Branch::RIGHT}, {id, 1}});
        }
    }
    return out;
}

TileMask BoardMask(const Observation& seen) {
    TileMask m = 0;
    for (const BoardTile& b : seen.board) {
        m |= Bit(TileId(b.tile));
    }
    return m;
}

// Any `count` tiles of `from`.
TileMask AnyTiles(TileMask from, int count, SearchRandom& random) {
    TileMask out = 0;
    for (int i = 0; i < count && from; ++i) {
        const TileMask t = Bit(PickTile(from, random));
        out |= t;
        from &= ~t;
    }
    return out;
}

// The round as far as `seen` shows it; the hidden tiles are dealt by SampleDeal.
SampledRound Seen(const Observation& seen, bool fives) {
    SampledRound world;
    world.mode = seen.mode;
    world.ends = seen.ends;
    world.hands[SideIndex(seen.me)] = MaskOf(seen.hand);
    world.fives = fives;
    if (fives && !seen.board.empty()) {
        world.lone = seen.board.size() == 1;
        for (int i = 0; i < 2; ++i) {
            const TilePair& end = EndTileOf(seen.board, i);
            world.doubleEnds[static_cast<std::size_t>(i)] = end[0] == end[1];
        }
    }
    return world;
}

} // namespace

HardSettings FivesHardSettings() {
    HardSettings settings;
    settings.fives = true;
    // A playout counts points at every play, so fewer of them fit the same time; 3,000 won no
    // more matches against Normal.
    settings.playouts = 2500;
    return settings;
}

HardSettings HardSettingsFor(GameMode mode) {
    return mode == GameMode::FIVES ? FivesHardSettings() : HardSettings{};
}

// One way the hidden tiles could lie: the rival's hand, then the stock in a random order.
SampledRound HardOpponent::SampleDeal(const Observation& seen, TileMask hidden,
                                      SearchRandom& random) const {
    SampledRound world = Seen(seen, settings_.fives);
    const TileMask rival = settings_.remember ? memory_.SampleHand(hidden, random)
                                              : AnyTiles(hidden, seen.rivalTiles, random);
    world.hands[SideIndex(Other(seen.me))] = rival;
    for (TileMask stock = hidden & ~rival; stock; world.stockLeft += 1) {
        const int t = PickTile(stock, random);
        world.stock[static_cast<std::size_t>(world.stockLeft)] = static_cast<int8_t>(t);
        stock &= ~Bit(t);
    }
    return world;
}

// Every move solved exactly in the one deal there is; false once the position budget runs out.
bool HardOpponent::ScoreExactly(std::vector<Candidate>& candidates, const Observation& seen,
                                TileMask hidden, SearchRandom& random) const {
    long budget = settings_.exactPositions;
    const SampledRound world = SampleDeal(seen, hidden, random);
    for (Candidate& c : candidates) {
        SampledRound after = world;
        PlayTile(after, seen.me, c.tileMove);
        const std::optional<float> v =
            SolveExactly(after, AfterPlay(after, seen.me), seen.me, settings_.payoff, budget);
        if (!v) {
            return false;
        }
        c.Add(*v);
    }
    return true;
}

// Every move is played out in the same deals; with halving, the weaker half of the moves
// drops out after each stage and the playouts go to the rest.
void HardOpponent::ScoreByPlayouts(std::vector<Candidate>& candidates, const Observation& seen,
                                   TileMask hidden, long playouts, SearchRandom& random) const {
    std::vector<Candidate*> alive;
    alive.reserve(candidates.size());
    for (Candidate& c : candidates) {
        alive.push_back(&c);
    }
    const int stages = settings_.halving ? std::bit_width(candidates.size() - 1) : 1;
    for (int stage = 0; stage < stages; ++stage) {
        const long deals = std::max<long>(1, playouts / (std::ssize(alive) * stages));
        for (long d = 0; d < deals; ++d) {
            const SampledRound world = SampleDeal(seen, hidden, random);
            for (Candidate* c : alive) {
                SampledRound after = world;
                PlayTile(after, seen.me, c->tileMove);
                c->Add(PlayOut(after, AfterPlay(after, seen.me), seen.me, settings_.policy,
                               settings_.rivalPolicy, settings_.payoff, random));
            }
        }
        std::stable_sort(alive.begin(), alive.end(), [](const Candidate* a, const Candidate* b) {
            return a->Mean() > b->Mean();
        });
        alive.resize((alive.size() + 1) / 2);
    }
    for (Candidate& c : candidates) {
        c.finalist = std::find(alive.begin(), alive.end(), &c) != alive.end();
    }
}

Move HardOpponent::Choose(const Observation& seen, engine::IntRandom& ints) {
    std::vector<Candidate> candidates = Candidates(seen, Seen(seen, settings_.fives));
    if (candidates.size() <= 1) {
        return candidates.empty() ? Move{} : candidates.front().move;
    }
    SearchRandom random = SearchRandom::From(ints);
    memory_.Resize(seen.rivalTiles);
    const TileMask hidden = kAllTiles & ~MaskOf(seen.hand) & ~BoardMask(seen);
    // With the draw game's stock out, the hidden tiles are the rival's hand, and the rival can
    // tell this side's hand the same way: both sides know everything, and best play is found
    // exactly. Elsewhere exact play against a rival that sees all misjudges a rival that does
    // not, so the playouts decide.
    const bool allKnown = Count(hidden) == seen.rivalTiles;
    if (!settings_.solveKnownEndings || !allKnown ||
        !ScoreExactly(candidates, seen, hidden, random)) {
        for (Candidate& c : candidates) {
            c = {c.move, c.tileMove};
        }
        ScoreByPlayouts(candidates, seen, hidden, settings_.playouts, random);
    }
    return Best(candidates).move;
}
