// "Watch again" on the end of a round, through the pointer and the keys: the replay shows the
// round from its deal with both hands and the stock face up, and after each step its board's
// tiles (values, places, turns) are the ones the table had after as many moves; pause holds it,
// step goes exactly one move on, play goes on by itself at its pace, and Back (or Escape) finds
// the end of the round as it was, with its buttons working.
#include "app/GameManager.h"
#include "board/MatchResultPanel.h"
#include "board/Piece.h"
#include "cli/AutoPlayer.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "table/ReplayView.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

using engine::Key;
using engine::Node;
using testing_support::GameWorld;

namespace {

// What the player sees of a board tile.
struct SeenTile {
    TilePair values{};
    float x = 0, y = 0, rotation = 0;
    bool operator==(const SeenTile&) const = default;
};

void PrintTo(const SeenTile& t, std::ostream* os) {
    *os << "[" << t.values[0] << "," << t.values[1] << "] at (" << t.x << "," << t.y << ") turned "
        << t.rotation;
}

template <class Tiles> std::vector<SeenTile> Seen(const Tiles& tiles) {
    std::vector<SeenTile> out;
    for (const Piece* tile : tiles) {
        const engine::Vec3 at = tile->rect().LocalPosition();
        out.push_back({tile->values_, at.x, at.y, tile->rect().rotation});
    }
    return out;
}

// The face-up tiles of a replay row, in order.
std::vector<TilePair> RowValues(const Node& row) {
    std::vector<TilePair> out;
    for (int i = 0; i < row.childCount(); ++i) {
        const Node& child = row.child(i);
        const Piece* tile = child.GetComponent<Piece>();
        if (tile != nullptr && child.activeSelf() && child.tag() == "Piece") {
            out.push_back(tile->values_);
        }
    }
    return out;
}

bool Shown(const Node* n) {
    return n != nullptr && n->activeInHierarchy();
}

template <class Kind> int Count(const RoundRecord& r) {
    int n = 0;
    for (const RecordedMove& m : r.moves) {
        n += std::holds_alternative<Kind>(m.move) ? 1 : 0;
    }
    return n;
}

// What the table showed after each move of the round.
struct TableAfter {
    std::vector<SeenTile> board;
    std::array<std::vector<TilePair>, 2> hands;
};

struct WatchFixture {
    GameWorld gw{3, 1080, 1920};
    std::map<std::size_t, TableAfter> after; // by the number of moves made
    Game& g() { return gw.game(); }
    ReplayView& view() { return *g().replayView; }

    // The built-in player plays the human side until the end of a round shows. The round
    // must be `wanted` (within a few rounds): the next one is played while it is not.
    bool PlayARound(GameMode mode, uint64_t seed,
                    const std::function<bool(const RoundRecord&)>& wanted = {}) {
        gw.Start(false, mode);
        cli::AutoPlayer player(gw.w(), {false, true, seed});
        std::vector<engine::PointerEvent> events;
        int round = 0;
        for (int frame = 0; frame < 200000 && round <= 8; ++frame) {
            if (g().Table().round != round) { // a new deal: what the table shows starts again
                round = g().Table().round;
                after.clear();
            }
            const std::size_t made = g().match().record().moves.size();
            if (!after.contains(made)) {
                after[made] = {Seen(g().board().BoardTiles()), g().Table().hands};
            }
            if (Shown(g().endRoundWindow) && (!wanted || wanted(g().match().record()))) {
                gw.Frames(30); // the window has faded in
                return true;
            }
            if (Shown(&g().matchResultPanel->node())) {
                return false;
            }
            events.clear();
            player.Step(events);
            for (const auto& e : events) {
                gw.w().input().QueuePointer(e);
            }
            gw.Frames(1);
        }
        return false;
    }
    void TapOn(Node* window, const char* name) {
        Node* button = window->FindDescendant(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(Shown(button)) << name;
        gw.Tap(button->rect().WorldPosition().xy(), 3);
    }
    void Press(Key key) {
        gw.w().input().QueueKey({key, false});
        gw.Frames(2);
    }
    // The replay after its steps shows what the table showed after as many moves.
    void ExpectTheTableAt(std::size_t n) {
        ASSERT_EQ(view().shown(), n);
        ASSERT_TRUE(after.contains(n)) << "the table was not seen after " << n << " moves";
        EXPECT_EQ(Seen(view().BoardTiles()), after[n].board) << "after " << n << " moves";
        EXPECT_EQ(RowValues(*view().rivalRow), after[n].hands[SideIndex(Player::IA)])
            << "the opponent's hand, face up, after " << n << " moves";
        EXPECT_EQ(RowValues(*view().playerRow), after[n].hands[SideIndex(Player::PLAYER)])
            << "the player's hand after " << n << " moves";
    }
    // The opponent's last move is marked, and only the opponent's: the ring under the tile it
    // laid with the mark at its end, the ring on the tile it drew, or its "Pass".
    void ExpectRivalMarks(std::size_t n) {
        const RecordedMove& m = g().match().record().moves[n - 1];
        const bool rival = m.side == Player::IA;
        const bool played = rival && std::holds_alternative<Play>(m.move);
        EXPECT_EQ(Shown(view().rivalChoice), played) << "after " << n << " moves";
        EXPECT_EQ(Shown(view().rivalEnd), played && n > 1) << "after " << n << " moves";
        EXPECT_EQ(Shown(view().rivalDrawn), rival && std::holds_alternative<Draw>(m.move));
        EXPECT_EQ(Shown(view().rivalPassed), rival && std::holds_alternative<Pass>(m.move));
        if (played) {
            const SeenTile laid = Seen(view().BoardTiles()).back();
            const engine::Vec3 ring = view().rivalChoice->rect().LocalPosition();
            EXPECT_FLOAT_EQ(ring.x, laid.x) << "the ring is under the tile it chose";
            EXPECT_FLOAT_EQ(ring.y, laid.y) << "the ring is under the tile it chose";
        }
    }
};

struct WatchCase {
    const char* name;
    GameMode mode;
    uint64_t seed;
};

void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name;
}

class WatchAgain : public WatchFixture, public ::testing::TestWithParam<WatchCase> {};

TEST_P(WatchAgain, ShowsTheRoundMoveByMoveAsTheTableHadIt) {
    const WatchCase& c = GetParam();
    // A round with passes, and in the draw game with draws too.
    const auto wanted = [&c](const RoundRecord& r) {
        return Count<Pass>(r) > 0 && (c.mode != GameMode::CLASSIC || Count<Draw>(r) > 0);
    };
    ASSERT_TRUE(PlayARound(c.mode, c.seed, wanted)) << "no such round: choose another seed";
    if (c.mode == GameMode::BLOCKED) {
        EXPECT_EQ(Count<Draw>(g().match().record()), 0);
    }
    const std::size_t total = g().match().record().moves.size();
    const int round = g().Table().round;
    const std::vector<SeenTile> finalBoard = Seen(g().board().BoardTiles());
    Node* window = g().endRoundWindow;
    TapOn(window, "WatchAgainButton");
    ASSERT_TRUE(view().IsOpen());
    EXPECT_EQ(view().moves(), total);
    ExpectTheTableAt(0); // the deal: both hands face up, the board empty
    EXPECT_EQ(RowValues(*view().stockRow).size(), 14u) << "the whole stock, face up";

    TapOn(&view().node(), "PauseButton");
    ASSERT_TRUE(view().paused());
    gw.Frames(240);
    EXPECT_EQ(view().shown(), 0u) << "paused, nothing moves";
    for (std::size_t n = 1; n <= total; ++n) {
        if (n % 2 == 0) {
            TapOn(&view().node(), "StepButton");
        } else {
            Press(Key::Right);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectTheTableAt(n));
        ExpectRivalMarks(n);
    }
    EXPECT_EQ(Seen(view().BoardTiles()), finalBoard);
    TapOn(&view().node(), "StepButton");
    EXPECT_EQ(view().shown(), total) << "the end stays the end";

    Press(Key::Escape);
    EXPECT_FALSE(view().IsOpen());
    EXPECT_TRUE(Shown(window)) << "back on the end of the round";
    EXPECT_EQ(Seen(g().board().BoardTiles()), finalBoard) << "the table as it was left";
    EXPECT_EQ(g().Table().round, round);
    TapOn(window, "ContinueButton");
    ASSERT_TRUE(gw.RunUntil([&] { return g().myPiecesContainer->childCount() == 7; }, 120));
    EXPECT_EQ(g().Table().round, round + 1) << "its buttons still work";
}

INSTANTIATE_TEST_SUITE_P(Rounds, WatchAgain,
                         ::testing::Values(WatchCase{"DrawGame", GameMode::CLASSIC, 1},
                                           WatchCase{"BlockGame", GameMode::BLOCKED, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WatchAgainPace, PlaysOnByItselfPausesOnSpaceAndGoesBackByButton) {
    WatchFixture f;
    ASSERT_TRUE(f.PlayARound(GameMode::CLASSIC, 3));
    f.TapOn(f.g().endRoundWindow, "WatchAgainButton");
    ReplayView& v = f.view();
    ASSERT_FALSE(v.paused()) << "it plays from the start";
    const int perMove = static_cast<int>(v.secondsPerMove * 60);
    f.gw.Frames(perMove + 2);
    EXPECT_EQ(v.shown(), 1u);
    f.gw.Frames(perMove);
    EXPECT_EQ(v.shown(), 2u) << "one move each half second";
    f.ExpectTheTableAt(2);
    f.Press(Key::Space);
    ASSERT_TRUE(v.paused());
    const std::vector<SeenTile> held = Seen(v.BoardTiles());
    f.gw.Frames(perMove * 4);
    EXPECT_EQ(v.shown(), 2u);
    EXPECT_EQ(Seen(v.BoardTiles()), held) << "paused, nothing moves";
    f.Press(Key::Space);
    f.gw.Frames(perMove + 2);
    EXPECT_EQ(v.shown(), 3u) << "on again";
    ASSERT_TRUE(f.gw.RunUntil([&] { return v.paused(); }, perMove * 200));
    EXPECT_EQ(v.shown(), v.moves()) << "it stops at the round's end";
    f.TapOn(&v.node(), "BackButton");
    EXPECT_FALSE(v.IsOpen());
    EXPECT_TRUE(Shown(f.g().endRoundWindow));
    f.TapOn(f.g().endRoundWindow, "WatchAgainButton");
    EXPECT_TRUE(v.IsOpen()) << "and it can be watched again";
    EXPECT_EQ(v.shown(), 0u);
}

// A round the match did not deal (continued from the file, or set by hand) has no record from
// its deal: its end offers no replay.
TEST(WatchAgainOffer, OnlyForARoundWatchedFromItsDeal) {
    GameWorld gw;
    gw.StartPlayerFirst();
    gw.SetFirstTile({3, 5});
    gw.SetPlayerHand({{3, 4}});
    gw.SetOpponentHand({{0, 0}, {1, 1}});
    gw.SetStock({});
    gw.game().GiveTurn(Player::PLAYER);
    gw.game().hand().SetPiecesStatus(false);
    gw.game().SetInteractable(true);
    gw.Frames(2);
    Node* watch = gw.game().endRoundWindow->FindDescendant("WatchAgainButton");
    ASSERT_NE(watch, nullptr);
    watch->SetActive(true); // as an earlier round's end left it
    gw.Tap(gw.HandTilePoint(0), 3);
    ASSERT_TRUE(gw.RunUntil([&] { return Shown(gw.game().endRoundWindow); }, 200));
    gw.Frames(30);
    EXPECT_FALSE(gw.game().match().record().dealt);
    EXPECT_FALSE(Shown(watch));
    EXPECT_TRUE(Shown(gw.game().endRoundWindow->FindDescendant("ContinueButton")));
}

} // namespace
