/*
 * Turns round events into lines of JSON. Each handler gathers its event's fields and hands them to
 * Write, which adds the event name, frame and time, writes the line and flushes it. The rule set
 * seen at a round's start or resume is remembered, since later events do not carry it and it
 * decides which keys they get. The names and tile shapes used here are read back by
 * cli/TraceJson.h, so the two must change together.
 */
#include "cli/Trace.h"
#include "round/MatchFile.h"
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace cli {

namespace {

using nlohmann::json;

const char* SideName(Player p) {
    return p == Player::PLAYER ? "PLAYER" : "IA";
}

const char* BranchName(Branch b) {
    switch (b) {
    case Branch::FIRST:
        return "FIRST";
    case Branch::LEFT:
        return "LEFT";
    case Branch::RIGHT:
        return "RIGHT";
    case Branch::BOTH:
        return "BOTH";
    default:
        return "NONE";
    }
}

// Starting from json::array() makes an empty hand come out as [] and not null; two tiles come out
// as [[6,4],[0,0]].
json Tiles(const std::vector<TilePair>& tiles) {
    json list = json::array();
    for (const auto& t : tiles) {
        list.push_back({t[0], t[1]});
    }
    return list;
}

} // namespace

// Mode "w" empties an existing file. The result is null on failure, and closing it is the caller's
// job.
std::FILE* Trace::Open(const std::string& path) {
    return std::fopen(path.c_str(), "w");
}

template <class Json> void Trace::Write(const char* event, Json&& fields) {
    json line = {{"event", event}, {"frame", world_.frameCount()}, {"time", world_.time()}};
    // A field named event, frame or time would replace the common one, so handlers must not use
    // those keys.
    line.update(fields);
    const std::string text = line.dump() + "\n";
    // The flush is tried only if the whole text was taken. A failed line does not stop later ones,
    // but only the first reason is kept, read from errno before another call can change it.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), out_) == text.size() && std::fflush(out_) == 0;
    if (!written && writeError_.empty()) {
        writeError_ = std::strerror(errno);
    }
}

void Trace::OnRoundStart(const RoundStartEvent& e) {
    // Set before the round's plays arrive: OnPlay and OnRoundEnd choose their keys by it.
    mode_ = e.mode;
    Write("round_start", json{{"round", e.round},
                              {"new_match", e.newMatch},
                              {"mode", ModeFileName(e.mode)},
                              {"images", e.images},
                              {"my_total", e.myTotal},
                              {"opp_total", e.oppTotal},
                              {"player", Tiles(e.player)},
                              {"opponent", Tiles(e.opponent)},
                              {"opponent_level", std::string(LevelName(e.level))},
                              {"stock", Tiles(e.stock)}});
}

void Trace::OnTurn(Player side) {
    Write("turn", json{{"side", SideName(side)}});
}

void Trace::OnPlay(const PlayEvent& e) {
    json fields{{"side", SideName(e.side)},
                {"hand_index", e.handIndex},
                {"tile", {e.tile[0], e.tile[1]}},
                {"branch", BranchName(e.branch)},
                {"x", e.x},
                {"y", e.y},
                {"rotation", e.rotation},
                {"orientation",
                 e.orientation == DominoPieceOrientation::HORIZONTAL ? "HORIZONTAL" : "VERTICAL"},
                {"ends", {e.ends[0], e.ends[1]}}};
    // Only All Fives scores plays: the other games' lines keep their keys.
    if (mode_ == GameMode::FIVES) {
        fields["points"] = e.points;
    }
    Write("play", fields);
}

void Trace::OnDraw(Player side, int stockIndex, const TilePair& tile) {
    Write(
        "draw",
        json{{"side", SideName(side)}, {"stock_index", stockIndex}, {"tile", {tile[0], tile[1]}}});
}

void Trace::OnLanded(Player side) {
    Write("landed", json{{"side", SideName(side)}});
}

void Trace::OnRoundEnd(const RoundEndEvent& e) {
    json fields{{"my_count", e.myCount},       {"opp_count", e.oppCount},
                {"my_total", e.myTotal},       {"opp_total", e.oppTotal},
                {"player_wins", e.playerWins}, {"match_over", e.matchOver},
                {"diamonds", e.diamonds}};
    // The same rule as in OnPlay: the extra keys appear in All Fives only.
    if (mode_ == GameMode::FIVES) {
        fields.update(json{{"my_pips", e.myPips},
                           {"opp_pips", e.oppPips},
                           {"my_points", e.myPoints},
                           {"opp_points", e.oppPoints}});
    }
    Write("round_end", fields);
}

// The saved match's own fields, but the stock as the window shows it: drawn slots empty.
void Trace::OnResume(const SavedMatch& m) {
    // A resumed round has no round_start line, so its mode must be taken from here.
    mode_ = m.round.mode;
    const json saved = MatchJson(m);
    json fields = json::object();
    // Reading a const json with [] needs the key to exist, so a key added to this list must be one
    // MatchJson writes.
    for (const char* key : {"round", "my_total", "opp_total", "mode", "images", "turn", "player",
                            "opponent", "board"}) {
        fields[key] = saved[key];
    }
    json stock = json::array();
    for (const StockTile& slot : m.round.stock) {
        // A drawn slot becomes null instead of being left out, so the slots after it keep their
        // index: with slot 1 drawn, three slots give [[3,5],null,[0,1]].
        stock.push_back(slot.drawn ? json(nullptr) : json{slot.tile[0], slot.tile[1]});
    }
    fields["stock"] = stock;
    Write("resume", fields);
}

} // namespace cli
