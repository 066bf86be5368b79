/*
 * Replays a trace against the rules and the random bytes to find the first line that disagrees.
 * CheckTrace parses each line and feeds it to a Checker, which keeps its own copy of the round and
 * returns an empty string when the line agrees, or the reason when it does not. A deal or resume
 * sets up that round, and later draws and plays are checked against it and then applied. The byte
 * source is shared across the whole trace, so bytes must be taken in exactly the order and number
 * the game took them.
 */
#include "cli/TraceCheck.h"
#include "cli/TraceJson.h"
#include "round/FivesChoice.h"
#include "round/NormalOpponent.h"
#include "round/RoundState.h"
#include "round/Shuffle.h"
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace cli {

namespace {

using nlohmann::json;

std::string Name(const TilePair& t) {
    return "[" + std::to_string(t[0]) + "," + std::to_string(t[1]) + "]";
}

// Follows the round the trace tells of, drawing the bytes as the game drew them.
class Checker {
public:
    Checker(engine::ByteSource& bytes, TraceCheck& out) : bytes_(bytes), out_(out) {}
    std::string Feed(const json& e);

private:
    std::string Deal(const json& e);
    std::string Resume(const json& e);
    std::string Draw(const json& e);
    std::string Play(const json& e);
    // The tile Normal's rule picks from this hand: the most points in All Fives, else the most
    // pips.
    int NormalIndex(const std::vector<TilePair>& hand) const {
        return round_.mode == GameMode::FIVES
                   ? FivesNormalTileIndex(hand, round_.board, round_.ends)
                   : NormalTileIndex(hand, round_.ends);
    }

    engine::ByteSource& bytes_;
    TraceCheck& out_;
    RoundState round_;
    bool normal_ = true; // the opponent's level is Normal
    // Until a deal or resume sets this, draws and plays are passed over, as there is no round to
    // hold them against.
    bool dealt_ = false;
};

std::string Checker::Feed(const json& e) {
    // A missing or non-string event throws a json exception, as do the other reads through at();
    // CheckTrace turns it into a fault.
    const std::string event = e.at("event");
    if (event == "round_start") {
        return Deal(e);
    }
    if (event == "resume") {
        return Resume(e);
    }
    if (!dealt_ || (event != "draw" && event != "play")) {
        return "";
    }
    return event == "draw" ? Draw(e) : Play(e);
}

std::string Checker::Deal(const json& e) {
    std::vector<TilePair> deck = DoubleSixSet();
    ByteShuffle(deck, bytes_);
    const std::vector<TilePair> player = TraceTiles(e.at("player"));
    const std::vector<TilePair> opponent = TraceTiles(e.at("opponent"));
    const std::vector<TilePair> stock = TraceTiles(e.at("stock"));
    // The two hands and the stock, joined in this order, must equal the whole shuffled deck, so
    // one tile out of place is enough for a fault.
    std::vector<TilePair> traced = player;
    traced.insert(traced.end(), opponent.begin(), opponent.end());
    traced.insert(traced.end(), stock.begin(), stock.end());
    if (traced != deck) {
        return "round " + e.at("round").dump() + " was not dealt by the shuffle of the bytes";
    }
    // Clears what the last round left. The ::Deal below is the rules' function; a plain Deal would
    // name this member.
    round_ = {};
    round_.mode = TraceMode(e.at("mode"));
    ::Deal(round_, deck);
    // A trace without this key is taken as Normal.
    normal_ = e.value("opponent_level", "normal") == "normal";
    dealt_ = true;
    out_.deals += 1;
    return "";
}

// A match continued from its file: its round was dealt in another run, by other bytes; the
// opponent's moves from here on are checked all the same.
std::string Checker::Resume(const json& e) {
    round_ = {};
    round_.hands = {TraceTiles(e.at("player")), TraceTiles(e.at("opponent"))};
    for (const json& slot : e.at("stock")) {
        // A null slot is one already drawn. It keeps its place with a placeholder tile, so a later
        // stock_index still points at the right slot.
        round_.stock.push_back(slot.is_null() ? StockTile{{-1, -1}, true}
                                              : StockTile{TraceTile(slot)});
    }
    for (const json& t : e.at("board")) {
        // Laying the tiles in the board's order rebuilds the open ends that later plays are
        // checked against. No bytes are taken for a resume.
        Lay(round_, TraceTile(t.at("tile")), TraceBranch(t.at("branch")));
    }
    round_.mode = TraceMode(e.at("mode"));
    normal_ = e.value("opponent_level", "normal") == "normal";
    dealt_ = true;
    return "";
}

std::string Checker::Draw(const json& e) {
    const Player side = TraceSide(e);
    const int slot = e.at("stock_index");
    // Only the opponent's draws take bytes; the player's slot is accepted as traced, and just its
    // tile is checked.
    if (side == Player::IA) {
        std::vector<int> undrawn;
        for (std::size_t i = 0; i < round_.stock.size(); ++i) {
            if (!round_.stock[i].drawn) {
                undrawn.push_back(static_cast<int>(i));
            }
        }
        // With slot 1 of four gone the list is 0, 2, 3; if the shuffle gives 2, 0, 3, the traced
        // slot must be 2. The whole list is shuffled though only its front is used, so the byte
        // stream stays in step with the game.
        ByteShuffle(undrawn, bytes_);
        if (undrawn.empty() || undrawn.front() != slot) {
            return "the opponent took stock slot " + std::to_string(slot) +
                   ", not the one the bytes pick";
        }
        out_.opponentDraws += 1;
    }
    // ApplyDraw must come first: once it succeeds, the drawn tile is the last in that side's hand,
    // where it is compared with the traced one.
    if (!ApplyDraw(round_, side, slot) ||
        round_.hands[SideIndex(side)].back() != TraceTile(e.at("tile"))) {
        return "stock slot " + std::to_string(slot) + " does not hold that tile";
    }
    return "";
}

std::string Checker::Play(const json& e) {
    const Player side = TraceSide(e);
    const auto& hand = round_.hands[SideIndex(side)];
    const int index = e.at("hand_index");
    const TilePair tile = TraceTile(e.at("tile"));
    // The sign is tested before the cast, since a negative index would turn into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= hand.size() ||
        hand[static_cast<std::size_t>(index)] != tile) {
        return "the hand held no " + Name(tile) + " at place " + std::to_string(index);
    }
    if (side == Player::IA) {
        // The rule is asked while the tile is still in the hand and the ends are as the opponent
        // saw them, so this must stay ahead of ApplyPlay.
        if (!normal_) {
            out_.unchecked += 1;
        } else if (NormalIndex(hand) != index) {
            return "the opponent laid " + Name(tile) +
                   ", which its rule does not pick from its hand and the ends";
        } else {
            out_.opponentPlays += 1;
        }
    }
    // Both sides' plays must fit, Hard's included. This changes the hand that the reference above
    // points to, so the message uses the copied tile.
    if (!ApplyPlay(round_, side, {index, TraceBranch(e.at("branch"))})) {
        return Name(tile) + " does not fit that end";
    }
    return "";
}

} // namespace

TraceCheck CheckTrace(std::istream& trace, engine::ByteSource& bytes, const bool& exhausted) {
    TraceCheck out;
    Checker checker(bytes, out);
    int number = 0;
    for (std::string line; std::getline(trace, line);) {
        ++number;
        // With exceptions switched off, a bad line gives a discarded value that is not an object,
        // so it ends as "no event", as a blank line does.
        const json e = json::parse(line, nullptr, false);
        std::string why;
        if (!e.is_object() || !e.contains("event")) {
            why = "no event";
        } else {
            try {
                why = checker.Feed(e);
            } catch (const json::exception&) {
                why = "a key is missing or of the wrong kind";
            }
        }
        // Asked after each line, through a reference the byte source's callback changes. It
        // replaces another reason, because a mismatch after the bytes ran out says nothing about
        // the trace.
        if (exhausted) {
            why = "the random bytes ran out";
        }
        if (!why.empty()) {
            out.fault = "line " + std::to_string(number) + ": " + why;
            return out;
        }
    }
    return out;
}

int RunTraceCheck(const Options& options) {
    std::ifstream trace(options.verifyTraceFile, std::ios::binary);
    if (!trace) {
        std::fprintf(stderr, "dominoes: cannot read the trace '%s'\n",
                     options.verifyTraceFile.c_str());
        return 1;
    }
    // Declared before the byte source, whose callback holds a reference to it. Here running out
    // sets a flag instead of ending the process, so the line can still be named.
    bool exhausted = false;
    std::unique_ptr<engine::ByteSource> bytes;
    if (!options.randomBytesFile.empty()) {
        std::vector<uint8_t> read;
        if (const std::string problem =
                engine::FileByteSource::ReadFile(options.randomBytesFile, read);
            !problem.empty()) {
            std::fprintf(stderr, "dominoes: random byte file '%s' %s\n",
                         options.randomBytesFile.c_str(), problem.c_str());
            return 1;
        }
        bytes = std::make_unique<engine::FileByteSource>(std::move(read),
                                                         [&exhausted] { exhausted = true; });
    } else {
        // Without a byte file or a seed, the stream of seed 0 is used.
        bytes = std::make_unique<engine::SeededByteSource>(options.seed.value_or(0));
    }
    const TraceCheck result = CheckTrace(trace, *bytes, exhausted);
    // Printed even when a fault was found; the counts then cover the trace up to that line.
    std::printf("%d deals re-derived from the bytes; %d draws and %d plays of the opponent "
                "checked; %d plays not checked (Hard)\n",
                result.deals, result.opponentDraws, result.opponentPlays, result.unchecked);
    if (!result.ok()) {
        std::fprintf(stderr, "dominoes: %s: %s\n", options.verifyTraceFile.c_str(),
                     result.fault.c_str());
        return 1;
    }
    return 0;
}

} // namespace cli
