/*
 * Turns a saved match into JSON text and back. Reading goes through one Reader whose state is the
 * caller's error string: empty means all is well, and the first fault fills it and makes later
 * reads return harmless fillers. MatchFromText can therefore read the fields in a row and test
 * once at the end. The order matters, because the rules are checked against the hands, mode and
 * totals read before them. The board's ends are not stored but derived, and a coherence check on
 * the whole match comes last.
 */
#include "round/MatchFile.h"
#include <cmath>
#include <limits>

using nlohmann::json;

namespace {

json Tile(const TilePair& t) {
    return json::array({t[0], t[1]});
}

json Tiles(const std::vector<TilePair>& tiles) {
    // Made an array explicitly, as a default json value is null and an empty hand must be written
    // as [].
    json list = json::array();
    for (const TilePair& t : tiles) {
        list.push_back(Tile(t));
    }
    return list;
}

const char* BranchName(Branch b) {
    // Meant for tiles already laid: whatever is neither FIRST nor LEFT is written as RIGHT.
    return b == Branch::FIRST ? "FIRST" : b == Branch::LEFT ? "LEFT" : "RIGHT";
}

// Reading: each step either fills its value or says what is missing; the first fault wins.
class Reader {
public:
    // The string is held by reference, so it must outlive the Reader, and it must be empty at the
    // start or the first read already counts as failed.
    explicit Reader(std::string& why) : why_(why) {}
    bool ok() const { return why_.empty(); }

    const json& Field(const json& object, const char* key) {
        // Static, so the reference returned after a fault stays valid.
        static const json kNone;
        if (!ok()) {
            return kNone;
        }
        // The key is tested first because operator[] on a const json object must not be given a
        // missing key.
        if (!object.is_object() || !object.contains(key)) {
            Fail(std::string("has no \"") + key + "\"");
            return kNone;
        }
        return object[key];
    }
    int32_t Int(const json& object, const char* key) {
        const json& v = Field(object, key);
        // The range is tested before the conversion, so 2147483648 is refused rather than wrapped.
        // A value written as 3.0 is refused too, as the parser keeps it as a floating-point
        // number.
        if (ok() && (!v.is_number_integer() || v < std::numeric_limits<int32_t>::min() ||
                     v > std::numeric_limits<int32_t>::max())) {
            Fail(std::string("\"") + key + "\" is not a whole number");
        }
        return ok() ? v.get<int32_t>() : 0;
    }
    float Float(const json& object, const char* key) {
        const json& v = Field(object, key);
        // Tested as a double before narrowing: 1e39 is finite as a double but beyond what a float
        // holds. Whole numbers are accepted.
        if (ok() && (!v.is_number() || !std::isfinite(v.get<double>()) ||
                     std::abs(v.get<double>()) > std::numeric_limits<float>::max())) {
            Fail(std::string("\"") + key + "\" is not a number");
        }
        return ok() ? v.get<float>() : 0;
    }
    bool Bool(const json& object, const char* key) {
        const json& v = Field(object, key);
        if (ok() && !v.is_boolean()) {
            Fail(std::string("\"") + key + "\" is not true or false");
        }
        // The value is converted only if no fault stands, as get<bool> throws on another type.
        return ok() && v.get<bool>();
    }
    // One of `names`, as its index.
    int Name(const json& object, const char* key, std::initializer_list<const char*> names) {
        const json& v = Field(object, key);
        int index = 0;
        for (const char* name : names) {
            // is_string comes first because get<std::string> throws on other types.
            if (ok() && v.is_string() && v.get<std::string>() == name) {
                return index;
            }
            ++index;
        }
        // Also reached when an earlier fault stands; Fail then keeps the first message. The 0
        // returned is still a usable index for the caller.
        Fail(std::string("\"") + key + "\" names nothing known");
        return 0;
    }
    TilePair Tile(const json& v) {
        // Shape and types are tested before the values, so v[0] and v[1] are read only from an
        // array of two.
        if (ok() && (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() ||
                     !v[1].is_number_integer() || v[0] < 0 || v[0] > 6 || v[1] < 0 || v[1] > 6)) {
            Fail("holds a tile that is not two values 0..6");
        }
        return ok() ? TilePair{v[0].get<int32_t>(), v[1].get<int32_t>()} : TilePair{};
    }
    std::vector<TilePair> Tiles(const json& object, const char* key) {
        const json& list = List(object, key);
        std::vector<TilePair> tiles;
        // Stops at the first bad tile. The list may then end in a filler tile, which does no harm
        // as MatchFromText gives up the whole match.
        for (std::size_t i = 0; ok() && i < list.size(); ++i) {
            tiles.push_back(Tile(list[i]));
        }
        return tiles;
    }
    const json& List(const json& object, const char* key) {
        // An empty list after a fault lets callers loop over the result without a test of their
        // own.
        static const json kEmpty = json::array();
        const json& v = Field(object, key);
        if (ok() && !v.is_array()) {
            Fail(std::string("\"") + key + "\" is not a list");
        }
        return ok() ? v : kEmpty;
    }
    void Fail(const std::string& why) {
        // Later faults are often just results of the first, so its message is kept.
        if (ok()) {
            why_ = why;
        }
    }

private:
    std::string& why_;
};

// The keys later versions added: absent, they take the values every match had before.
void ReadRules(Reader& in, const json& file, SavedMatch& m) {
    if (file.contains("opponent_level")) {
        m.level = in.Name(file, "opponent_level", {"normal", "hard"}) == 0 ? OpponentLevel::NORMAL
                                                                           : OpponentLevel::HARD;
    }
    // What Hard remembered helps it play; a list that does not fit is let go, not the match.
    if (const auto it = file.find("rival_lacking"); it != file.end() && it->is_array()) {
        for (const json& lack : *it) {
            // One bit for each of the values 0..6 makes 127 the highest mask. A single bad entry
            // drops the whole list, since the entries are matched to tiles by place.
            if (!lack.is_number_integer() || lack < 0 || lack > 127) {
                m.rivalLacking.clear();
                break;
            }
            m.rivalLacking.push_back(lack.get<uint8_t>());
        }
        // Needs the player's hand to have been read already. After a bad entry the list is empty
        // here, and clearing it again changes nothing.
        if (m.rivalLacking.size() != m.round.hands[0].size()) {
            m.rivalLacking.clear();
        }
    }
    // All Fives: what each side's plays scored in the round, kept in the totals already.
    if (m.round.mode == GameMode::FIVES && file.contains("play_points")) {
        const json& points = in.List(file, "play_points");
        // A wrong count fails before the loop indexes the list.
        if (in.ok() && points.size() != 2) {
            in.Fail("\"play_points\" is not two numbers");
        }
        for (std::size_t i = 0; in.ok() && i < 2; ++i) {
            // The totals already include these points, so with a total of 35, play points of 40
            // are refused and 35 is the most allowed.
            if (!points[i].is_number_integer() || points[i] < 0 || points[i] > m.round.totals[i]) {
                in.Fail("\"play_points\" holds more than the totals or less than none");
            } else {
                m.round.points[i] = points[i].get<int32_t>();
            }
        }
    }
    if (file.contains("target")) {
        m.target = in.Int(file, "target");
        // A target left out keeps the default of SavedMatch; one that is given must be a length
        // the game offers.
        if (in.ok() && !IsMatchTarget(m.target)) {
            in.Fail("\"target\" is not a match length the game offers");
        }
    }
}

void ReadStock(Reader& in, const json& file, RoundState& r) {
    for (const TilePair& t : in.Tiles(file, "stock")) {
        // Slots start undrawn; the "drawn" list marks them below.
        r.stock.push_back({t, false});
    }
    const json& drawn = in.List(file, "drawn");
    for (std::size_t i = 0; in.ok() && i < drawn.size(); ++i) {
        const json& slot = drawn[i];
        // Checked against the stock just read, so the stock must come first: with 14 slots, 0 to
        // 13 are accepted. A slot named twice is simply marked again.
        if (!slot.is_number_integer() || slot < 0 || slot >= static_cast<int>(r.stock.size())) {
            in.Fail("\"drawn\" names a slot the stock does not have");
        } else {
            r.stock[slot.get<std::size_t>()].drawn = true;
        }
    }
}

void ReadBoard(Reader& in, const json& file, SavedMatch& m) {
    const json& board = in.List(file, "board");
    for (std::size_t i = 0; in.ok() && i < board.size(); ++i) {
        const json& entry = board[i];
        const TilePair tile = in.Tile(in.Field(entry, "tile"));
        const int branch = in.Name(entry, "branch", {"FIRST", "LEFT", "RIGHT"});
        // In the same order as the names above, as the index Name returns picks the branch from
        // here.
        const Branch branches[] = {Branch::FIRST, Branch::LEFT, Branch::RIGHT};
        // The tile and its place are added in the same pass, so both lists keep the same index for
        // a tile.
        m.round.board.push_back({tile, branches[branch]});
        m.places.push_back(
            {in.Float(entry, "x"), in.Float(entry, "y"), in.Float(entry, "rotation")});
    }
}

} // namespace

const char* ModeFileName(GameMode mode) {
    // A mode that is neither CLASSIC nor FIVES is written as BLOCKED.
    return mode == GameMode::CLASSIC ? "CLASSIC" : mode == GameMode::FIVES ? "FIVES" : "BLOCKED";
}

json MatchJson(const SavedMatch& m) {
    const RoundState& r = m.round;
    json stock = json::array(), drawn = json::array();
    for (std::size_t i = 0; i < r.stock.size(); ++i) {
        // Drawn tiles stay in the list too, so the slot numbers in "drawn" keep pointing at the
        // right tiles.
        stock.push_back(Tile(r.stock[i].tile));
        if (r.stock[i].drawn) {
            drawn.push_back(i);
        }
    }
    json board = json::array();
    for (std::size_t i = 0; i < r.board.size(); ++i) {
        // A tile without a stored place is written with a default one, so a short places list is
        // never read past its end.
        const TilePlace& at = i < m.places.size() ? m.places[i] : TilePlace{};
        board.push_back({{"tile", Tile(r.board[i].tile)},
                         {"branch", BranchName(r.board[i].branch)},
                         {"x", at.x},
                         {"y", at.y},
                         {"rotation", at.rotation}});
    }
    json out = {{"round", r.round},
                {"my_total", r.totals[0]},
                {"opp_total", r.totals[1]},
                {"mode", ModeFileName(r.mode)},
                {"images", r.images},
                {"turn", r.turn == Player::PLAYER ? "PLAYER" : "IA"},
                {"player", Tiles(r.hands[0])},
                {"opponent", Tiles(r.hands[1])},
                {"stock", stock},
                {"drawn", drawn},
                {"board", board},
                {"round_over", m.roundOver},
                {"music", m.musicTrack},
                {"opponent_level", LevelName(m.level)},
                {"target", m.target},
                {"rival_lacking", m.rivalLacking}};
    if (r.mode == GameMode::FIVES) {
        // Written for All Fives alone; in the other games the key is absent, and reading ignores
        // it there.
        out["play_points"] = {r.points[0], r.points[1]};
    }
    return out;
}

std::string MatchToText(const SavedMatch& m) {
    // Indents by one space a level and ends the text with a newline.
    return MatchJson(m).dump(1) + "\n";
}

std::optional<SavedMatch> MatchFromText(const std::string& text, std::string& why) {
    // A message left from an earlier call would make the Reader treat the read as failed from the
    // start.
    why.clear();
    // The false turns exceptions off: text that is not JSON gives a discarded value, tested next.
    const json file = json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        why = file.is_discarded() ? "is not valid JSON" : "is not a JSON object";
        return std::nullopt;
    }
    Reader in(why);
    SavedMatch m;
    RoundState& r = m.round;
    r.round = in.Int(file, "round");
    r.totals = {in.Int(file, "my_total"), in.Int(file, "opp_total")};
    // The index is cast straight to GameMode, so the names must stay in the order of the enum's
    // values.
    r.mode = static_cast<GameMode>(in.Name(file, "mode", {"CLASSIC", "BLOCKED", "FIVES"}));
    r.images = in.Bool(file, "images");
    r.turn = in.Name(file, "turn", {"PLAYER", "IA"}) == 0 ? Player::PLAYER : Player::IA;
    r.hands = {in.Tiles(file, "player"), in.Tiles(file, "opponent")};
    ReadStock(in, file, r);
    ReadBoard(in, file, m);
    m.roundOver = in.Bool(file, "round_over");
    m.musicTrack = in.Int(file, "music");
    // Comes after the mode, totals and hands, which its checks on the play points and on Hard's
    // memory compare with.
    ReadRules(in, file, m);
    // One test covers the reads above; whatever fillers they left in m are dropped here.
    if (!in.ok()) {
        return std::nullopt;
    }
    // The ends follow from the board: laid again, it leaves the ones play left.
    r.ends = LaidEnds(r.board).value_or(Ends{-1, -1});
    // Fields can be well formed one by one and still not make a possible round, so the whole is
    // checked once the ends are set. A board that gave no ends comes here with -1 for both.
    if (std::string problem = Incoherence(m); !problem.empty()) {
        why = problem;
        return std::nullopt;
    }
    return m;
}
