/*
 * Plays a traced game again through a Match of its own and compares what comes out.
 * ReplaysThroughTheMatch parses each line and gives it to Replay::Feed, which picks a handler by
 * the event's name; a handler returns an empty string when the line agrees and a reason when it
 * does not, and the first reason ends the run. A turn sets toPlay_, a play swaps it for toLand_
 * and a landing clears that, so these events must come in that order. Moves reach the match
 * through Take, which also keeps the score that RoundEnd compares. EndStream follows the random
 * integers behind the opponent's free choice of an end.
 */
#include "support/MatchReplay.h"
#include "cli/TraceJson.h"
#include "round/BoardLayout.h"
#include "round/FivesChoice.h"
#include "round/Match.h"
#include "round/NormalOpponent.h"
#include "support/Decks.h"
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

namespace testing_support {

namespace {

using nlohmann::json;

// The ordinary random integers of the run, known up to how many were drawn before the first
// round and by the player's taps that could go either way. Each candidate is a count of
// integers drawn so far; one that disagrees with a seen end is dropped.
class EndStream {
public:
    // The integers are drawn ahead from the run's seed, so a candidate is simply an index into
    // this list; At() throws if one ever passes its 20000 entries.
    explicit EndStream(uint64_t seed) {
        engine::IntRandom ints(seed);
        for (int i = 0; i < 20000; ++i) {
            halves_.push_back(ints.Range(0, 2));
        }
    }
    Branch At(int drawn) const {
        return halves_.at(static_cast<std::size_t>(drawn)) == 1 ? Branch::RIGHT : Branch::LEFT;
    }
    // An end drawn for `branch`: true while some candidate agrees.
    bool Drew(Branch branch) {
        // Each candidate that agrees moves on by one, since the draw used up an integer. With
        // halves 1, 0, 1 and candidates {0, 1, 2}, RIGHT keeps 0 and 2 and leaves {1, 3}. Once the
        // set is empty it stays empty.
        std::set<int> kept;
        for (int drawn : candidates_) {
            if (At(drawn) == branch) {
                kept.insert(drawn + 1);
            }
        }
        candidates_ = kept;
        return !candidates_.empty();
    }
    // A tap draws one, a drag none: both stay possible.
    void MayHaveDrawn(Branch branch) {
        // The old counts stay for the drag and the agreeing ones are added moved on by one for the
        // tap: with halves 1, 0, 1, RIGHT turns {0, 1, 2} into {0, 1, 2, 3}. Filling a copy keeps
        // a newly added count from being moved on again in the same loop.
        std::set<int> both = candidates_;
        for (int drawn : candidates_) {
            if (At(drawn) == branch) {
                both.insert(drawn + 1);
            }
        }
        candidates_ = both;
    }

private:
    std::vector<int> halves_;
    std::set<int> candidates_{0, 1, 2}; // the music pick draws one as the game wakes
};

class Replay {
public:
    explicit Replay(uint64_t intSeed) : ends_(intSeed) {}
    std::string Feed(const json& e);
    ReplayTally tally;

private:
    std::string RoundStart(const json& e);
    std::string Turn(const json& e);
    std::string Play(const json& e);
    std::string Draw(const json& e);
    std::string RoundEnd(const json& e);
    std::string Expecting() const;
    std::string Take(Player side, const MatchMove& move, MatchEvent& first);
    std::string OpponentsChoice(int index, Branch branch);
    bool Fives() const { return match_->rules().mode == GameMode::FIVES; }

    std::unique_ptr<Match> match_;
    EndStream ends_;
    std::optional<Player> toPlay_; // a turn was given and its tile is awaited
    std::optional<Player> toLand_; // a tile was played and its landing is awaited
    // Holds a score only when the last move taken ended the round; Take clears it before each
    // scan.
    std::optional<RoundScored> scored_;
};

std::string Replay::Feed(const json& e) {
    const std::string event = e.at("event");
    // This comes before the check for a match because the first round_start is what creates it.
    if (event == "round_start") {
        return RoundStart(e);
    }
    if (!match_) {
        return event + " before any deal";
    }
    if (event == "turn") {
        return Turn(e);
    }
    if (event == "play") {
        return Play(e);
    }
    if (event == "landed") {
        // An empty optional equals no side, so this refuses both a landing by the wrong side and
        // one when no tile was played.
        if (toLand_ != cli::TraceSide(e)) {
            return "a landing nobody played";
        }
        toLand_.reset();
        return "";
    }
    if (event == "draw") {
        return Draw(e);
    }
    if (event == "round_end") {
        return RoundEnd(e);
    }
    // Other events carry nothing to check and are passed over, though only once a round has been
    // dealt.
    return "";
}

std::string Replay::Expecting() const {
    // Indexed by the value of Due, so the names must stay in the order of that enum.
    static const char* names[] = {"PLAY", "DRAW", "PASS", "NOTHING"};
    return std::string("; the match expects ") + names[static_cast<int>(match_->due())] + " of " +
           (match_->turn() == Player::PLAYER ? "PLAYER" : "IA");
}

std::string Replay::Take(Player side, const MatchMove& move, MatchEvent& first) {
    const MoveResult result = match_->Submit(side, move);
    if (!result.ok()) {
        return "the match refuses it: " + std::string(RefusalText(result.refusal)) + Expecting();
    }
    // The first event must be the move's own result: Play and Draw read it with std::get, which
    // throws on another kind.
    first = result.events.front();
    scored_.reset();
    for (const MatchEvent& e : result.events) {
        if (const auto* score = std::get_if<RoundScored>(&e)) {
            scored_ = *score;
        }
    }
    return "";
}

std::string Replay::RoundStart(const json& e) {
    if (match_ && !match_->roundOver()) {
        return "a new round before the last one ended" + Expecting();
    }
    // With no match yet the round counts as a new match, whatever the trace says.
    const bool newMatch = e.at("new_match") == true || !match_;
    if (newMatch) {
        const GameMode mode = cli::TraceMode(e.at("mode"));
        // A level name that cannot be parsed is taken as Normal, and the opponent's plays are then
        // held to the Normal choice.
        const auto level = ParseLevel(e.at("opponent_level").get<std::string>());
        match_ = std::make_unique<Match>(
            MatchRules{mode, level.value_or(OpponentLevel::NORMAL), kMatchTargets[0]});
    }
    match_->SetLook(e.at("images"));
    // The deal gives out the player's hand, then the opponent's, then leaves the stock, so the
    // lists must be joined in that order: 7, 7 and 14 tiles of a double-six set.
    std::vector<TilePair> deck = cli::TraceTiles(e.at("player"));
    for (const char* part : {"opponent", "stock"}) {
        const auto more = cli::TraceTiles(e.at(part));
        deck.insert(deck.end(), more.begin(), more.end());
    }
    if (deck.size() != static_cast<std::size_t>(kSetTiles)) {
        return "a deal of " + std::to_string(deck.size()) + " tiles";
    }
    engine::ScriptedByteSource bytes(BytesForDeck(deck));
    const MoveResult dealt = match_->Deal(!newMatch, bytes);
    if (!dealt.ok()) {
        return "the match deals no round: " + std::string(RefusalText(dealt.refusal));
    }
    const RoundState& r = match_->round();
    if (r.hands[0] != cli::TraceTiles(e.at("player")) ||
        r.hands[1] != cli::TraceTiles(e.at("opponent"))) {
        return "the match deals other hands";
    }
    if (e.at("round") != r.round || e.at("my_total") != r.totals[0] ||
        e.at("opp_total") != r.totals[1]) {
        return "round number or totals differ from the match's";
    }
    tally.rounds += 1;
    return "";
}

std::string Replay::Turn(const json& e) {
    const Player side = cli::TraceSide(e);
    if (toPlay_ || toLand_) {
        return "a turn while a tile is awaited";
    }
    // Feed handles no event for a pass, so one is inferred here: if a turn comes for IA while the
    // match expects PASS of PLAYER, the pass is submitted first, and the match must then want a
    // play from IA.
    if (match_->turn() == Other(side) && match_->due() == Due::PASS) {
        MatchEvent passed;
        if (std::string why = Take(Other(side), Pass{}, passed); !why.empty()) {
            return why;
        }
        tally.passes += 1;
    }
    // Draws must have been traced before the turn: a side that still owes a draw is refused here.
    if (match_->turn() != side || match_->due() != Due::PLAY) {
        return "a turn for " + e.at("side").get<std::string>() + Expecting();
    }
    toPlay_ = side;
    return "";
}

std::string Replay::Play(const json& e) {
    const Player side = cli::TraceSide(e);
    if (toPlay_ != side) {
        return "a play out of turn";
    }
    toPlay_.reset();
    const RoundState& r = match_->round();
    const int index = e.at("hand_index");
    const TilePair tile = cli::TraceTile(e.at("tile"));
    const Branch branch = cli::TraceBranch(e.at("branch"));
    // The fit, like the opponent's choice below, must be read before Take, because laying the tile
    // changes the ends.
    const Branch where = WhereFits(r.ends, tile);
    if (side == Player::IA && match_->rules().level == OpponentLevel::NORMAL) {
        if (std::string why = OpponentsChoice(index, branch); !why.empty()) {
            return why;
        }
    } else if (where == Branch::BOTH && r.board.size() == 1) {
        ends_.MayHaveDrawn(branch); // a tap on the second tile of a round picks at random
    }
    MatchEvent first;
    if (std::string why = Take(side, Play::At(index, branch), first); !why.empty()) {
        return why;
    }
    const auto& played = std::get<Played>(first);
    if (played.tile != tile || played.ends != Ends{e.at("ends").at(0), e.at("ends").at(1)}) {
        return "the tile or the ends differ from the match's";
    }
    // In All Fives a missing "points" reads as -1 and so disagrees with the match's score; in the
    // other mode the key must not be there at all.
    if (Fives() ? e.value("points", -1) != played.points : e.contains("points")) {
        return "the play scores differently in the match";
    }
    // The whole board is laid out again, and its last place belongs to the tile just played.
    const TilePlace place = BoardPlaces(match_->round().board).back();
    if (place != TilePlace{e.at("x"), e.at("y"), e.at("rotation")}) {
        return "the tile lies elsewhere in the layout";
    }
    tally.plays += 1;
    toLand_ = side;
    return "";
}

// The Normal opponent's tile, and its end, from the ordinary random integers where two ends
// do alike: the draw game's rule, or All Fives'.
std::string Replay::OpponentsChoice(int index, Branch branch) {
    const RoundState& r = match_->round();
    tally.opponentPlays += 1;
    // The choosers ask for a random source, but their answer does not rest on it here: a free end
    // comes back as BOTH and is checked against the run's own stream.
    engine::IntRandom unused(0);
    const Move chosen = Fives() ? FivesNormalOpponent().ChooseTile(Observe(r, Player::IA), unused)
                                : NormalOpponent().ChooseTile(Observe(r, Player::IA), unused);
    if (chosen.handIndex != index) {
        return "not the Normal opponent's tile";
    }
    // A choice of one end draws no integer, so the candidates in ends_ must be left as they are.
    if (chosen.branch != Branch::BOTH) {
        return chosen.branch == branch ? "" : "not the Normal opponent's end";
    }
    tally.opponentBothEnds += 1;
    return ends_.Drew(branch) ? "" : "an end the ordinary random integers did not choose";
}

std::string Replay::Draw(const json& e) {
    const Player side = cli::TraceSide(e);
    MatchEvent first;
    // The leading :: is needed because inside Replay the plain name Draw means this method and not
    // the move.
    if (std::string why = Take(side, ::Draw{e.at("stock_index")}, first); !why.empty()) {
        return "a draw: " + why;
    }
    if (std::get<Drew>(first).tile != cli::TraceTile(e.at("tile"))) {
        return "not the tile in that stock slot";
    }
    tally.draws += 1;
    return "";
}

std::string Replay::RoundEnd(const json& e) {
    // The round must be over by the match's own count, with its score taken from the last move,
    // before the traced numbers mean anything.
    if (!match_->roundOver() || !scored_) {
        return "the round ended" + Expecting();
    }
    const RoundScored& s = *scored_;
    if (e.at("my_count") != s.myCount || e.at("opp_count") != s.oppCount ||
        e.at("player_wins") != s.playerWins || e.at("match_over") != s.matchOver ||
        e.at("my_total") != s.totals[0] || e.at("opp_total") != s.totals[1]) {
        return "the round scores differently in the match";
    }
    const char* fivesKeys[] = {"my_pips", "opp_pips", "my_points", "opp_points"};
    const int fivesValues[] = {s.myPips, s.oppPips, s.myPoints, s.oppPoints};
    for (std::size_t i = 0; i < 4; ++i) {
        // The rule for "points" holds for these keys too: required in All Fives, forbidden
        // otherwise.
        if (Fives() ? e.value(fivesKeys[i], -1) != fivesValues[i] : e.contains(fivesKeys[i])) {
            return "the round's end counts differently in the match";
        }
    }
    tally.matches += s.matchOver ? 1 : 0;
    return "";
}

} // namespace

::testing::AssertionResult ReplaysThroughTheMatch(const std::string& trace, uint64_t intSeed,
                                                  ReplayTally& tally) {
    Replay replay(intSeed);
    std::istringstream lines(trace);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Parsing without exceptions gives a discarded value for bad text, which is no object, so
        // a blank or broken line fails the replay.
        const json e = json::parse(line, nullptr, false);
        if (!e.is_object()) {
            return ::testing::AssertionFailure() << "line " << number << " is no JSON object";
        }
        if (const std::string why = replay.Feed(e); !why.empty()) {
            return ::testing::AssertionFailure() << "line " << number << ": " << why << "\n"
                                                 << line;
        }
    }
    // The caller's tally is written only when the whole trace agrees; after a failure it keeps its
    // old values.
    tally = replay.tally;
    return ::testing::AssertionSuccess();
}

} // namespace testing_support
