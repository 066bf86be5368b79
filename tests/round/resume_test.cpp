// A saved match, written out and read back, rebuilds the round it was saved from: the same
// hands and stock, the board wound and fitted the same, the same ends, totals and labels, and
// play goes on with the side whose turn it was, for a table of moments of a round.
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/CenterContainer.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "engine/PauseGroup.h"
#include "round/MatchFile.h"
#include "support/GameFixture.h"
#include "support/TestName.h"
#include "table/Game.h"
#include "ui/OptionsWindow.h"
#include "ui/QuestionWindow.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using testing_support::BytesForDeck;
using testing_support::Deck;
using testing_support::GameWorld;

namespace {

struct BoardLook {
    TilePair tile{};
    engine::Vec3 at;
    float rotation = 0;
    DominoPieceOrientation orientation = DominoPieceOrientation::HORIZONTAL;
    bool operator==(const BoardLook&) const = default;
};

// What the player sees of a round, and what the layout keeps for the tiles still to come.
struct Look {
    std::vector<TilePair> player, opponent;
    std::vector<BoardLook> board;
    Ends ends{};
    std::vector<std::pair<TilePair, bool>> stock;
    int round = 0, myTotal = 0, oppTotal = 0;
    std::string roundText, myText, oppText;
    float occupiedW = 0, occupiedH = 0, occupiedX = 0, occupiedY = 0;
    PieceStructure layout; // its tile pointers are left out of the comparison
    bool operator==(const Look& o) const {
        const auto geometry = [](const PieceStructure& p) {
            return std::tie(p.pieceAmount, p.branchValues, p.branchDirections,
                            p.branchNextDirections, p.branchLastHorizontalYcoords,
                            p.isFirstLineFilled, p.branchLineOccupations);
        };
        return std::tie(player, opponent, board, ends, stock, round, myTotal, oppTotal, roundText,
                        myText, oppText, occupiedW, occupiedH, occupiedX, occupiedY) ==
                   std::tie(o.player, o.opponent, o.board, o.ends, o.stock, o.round, o.myTotal,
                            o.oppTotal, o.roundText, o.myText, o.oppText, o.occupiedW, o.occupiedH,
                            o.occupiedX, o.occupiedY) &&
               geometry(layout) == geometry(o.layout);
    }
};

Look LookAt(const GameWorld& gw) {
    const Game& g = gw.game();
    Look l;
    l.player = gw.PlayerHand();
    l.opponent = gw.OpponentHand();
    for (int i = 0; i < g.piecesContainer->childCount(); ++i) {
        const engine::Node& child = g.piecesContainer->child(i);
        if (const Piece* p = child.GetComponent<Piece>(); p && child.tag() == "Piece") {
            l.board.push_back(
                {p->values_, p->rect().LocalPosition(), p->rect().rotation, p->orientation_});
        }
    }
    l.ends = g.pieceStructure.branchValues;
    for (const RemainingPiece* s : g.remainingPieces_) {
        l.stock.emplace_back(s->values_, s->alreadyUsed);
    }
    l.round = g.Table().round;
    l.myTotal = g.Table().totals[0];
    l.oppTotal = g.Table().totals[1];
    l.roundText = g.roundText->text;
    l.myText = g.myScoreText->text;
    l.oppText = g.opponentScoreText->text;
    OccupationRect occupied;
    g.CC->GetOccupationSize(occupied);
    l.occupiedW = occupied.maxX - occupied.minX;
    l.occupiedH = occupied.maxY - occupied.minY;
    l.occupiedX = occupied.minX;
    l.occupiedY = occupied.minY;
    l.layout = g.pieceStructure;
    return l;
}

// The set less the given tiles, in generation order.
std::vector<TilePair> Rest(const std::vector<std::vector<TilePair>>& taken) {
    std::vector<TilePair> rest;
    for (const TilePair& t : kDoubleSixSet) {
        const bool used = std::any_of(taken.begin(), taken.end(), [&](const auto& part) {
            return std::any_of(part.begin(), part.end(), [&](const TilePair& p) {
                return (p[0] == t[0] && p[1] == t[1]) || (p[0] == t[1] && p[1] == t[0]);
            });
        });
        if (!used) {
            rest.push_back(t);
        }
    }
    return rest;
}

// A round laid out by hand: `first` down, then `laid` on the ends their branches name, the two
// hands, and the rest of the set in the stock.
void Arrange(GameWorld& gw, const TilePair& first,
             const std::vector<std::pair<TilePair, Branch>>& laid,
             const std::vector<TilePair>& mine, const std::vector<TilePair>& theirs) {
    gw.SetFirstTile(first);
    gw.Lay(laid);
    std::vector<TilePair> board{first};
    for (const auto& [tile, branch] : laid) {
        board.push_back(tile);
    }
    gw.SetPlayerHand(mine);
    gw.SetOpponentHand(theirs);
    gw.SetStock(Rest({board, mine, theirs}));
    gw.game().hand().SetPiecesStatus(false);
}

bool SavedBoard(int tiles) {
    const GameManager* gm = GameManager::Instance;
    return gm->savedMatch_ && static_cast<int>(gm->savedMatch_->round.board.size()) == tiles;
}

struct Moment {
    const char* name;
    // Plays up to the moment a save is made; the look is taken then.
    std::function<void(GameWorld&)> reach;
    // What happens after it and before the program is killed (it is never saved).
    std::function<void(GameWorld&)> after;
    // Play goes on as it would have from the saved moment.
    std::function<bool(const Game&)> goesOn;
};

const Moment kMoments[] = {
    {"first tile",
     [](GameWorld& gw) {
         gw.StartPlayerFirst();
         gw.Tap(gw.HandTilePoint(0)); // 6-6: it fits only as the first tile
         ASSERT_TRUE(gw.RunUntil([] { return SavedBoard(1); }, 120));
     },
     [](GameWorld&) {},
     [](const Game& g) {
         return g.pieceStructure.pieceAmount == 2;
     }},
    {"after a draw",
     [](GameWorld& gw) {
         const std::vector<TilePair> mine{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 1}};
         gw.bytes.Push(BytesForDeck(Deck(mine, {{6, 6}}, {{1, 2}, {2, 3}})));
         gw.Start();
         Game& g = gw.game();
         // The opponent opens with 6-6; the player holds no six and draws.
         ASSERT_TRUE(gw.RunUntil([&] { return g.remainingPiecesWindow->CG->interactable; }));
         gw.Tap(g.remainingPieces_[0]->rect().WorldPosition().xy());
         ASSERT_EQ(gw.PlayerHand().size(), 8u);
     },
     [](GameWorld&) {},
     [](const Game& g) {
         return g.remainingPiecesWindow->CG->interactable && g.remainingPieces_[0]->alreadyUsed;
     }},
    {"a double at a corner",
     [](GameWorld& gw) {
         gw.StartPlayerFirst();
         // Left, left, left, left: the first line is full; the double turns the corner.
         Arrange(gw, {3, 5},
                 {{{2, 3}, Branch::LEFT},
                  {{4, 2}, Branch::LEFT},
                  {{1, 4}, Branch::LEFT},
                  {{0, 1}, Branch::LEFT},
                  {{0, 0}, Branch::LEFT}},
                 {{0, 2}, {5, 5}, {6, 6}, {1, 6}}, {{0, 3}, {3, 3}, {4, 4}, {1, 1}});
         gw.game().SetTurn(Player::PLAYER);
         ASSERT_TRUE(gw.game().pieceStructure.isFirstLineFilled);
     },
     [](GameWorld&) {},
     [](const Game& g) {
         return g.isInteractable();
     }},
    {"the opponent mid-flight",
     [](GameWorld& gw) {
         gw.bytes.Push(BytesForDeck(Deck({}, {{6, 6}})));
         gw.Start(); // saved as its turn is given
     },
     [](GameWorld& gw) {
         const Game& g = gw.game();
         ASSERT_TRUE(gw.RunUntil([&] { return g.opponentsMovingPieceContainer->childCount(); }));
         gw.Frames(5);
     },
     [](const Game& g) {
         return g.pieceStructure.pieceAmount == 1;
     }},
    {"a blocked end",
     [](GameWorld& gw) {
         gw.StartPlayerFirst(false, GameMode::BLOCKED);
         // Nobody holds a six: after the player's last tile nobody can play.
         Arrange(gw, {4, 5},
                 {{{4, 4}, Branch::LEFT},
                  {{5, 5}, Branch::RIGHT},
                  {{4, 6}, Branch::LEFT},
                  {{5, 6}, Branch::RIGHT},
                  {{6, 6}, Branch::LEFT}},
                 {{0, 0}, {0, 1}, {1, 1}, {0, 2}}, {{1, 2}, {2, 2}, {0, 3}, {1, 3}});
         Game& g = gw.game();
         g.CheckEndMatch(Player::PLAYER);
         ASSERT_TRUE(GameManager::Instance->savedMatch_->roundOver);
     },
     [](GameWorld&) {},
     [](const Game& g) {
         return g.endRoundWindow->activeSelf();
     }},
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

class SavedAndRebuilt : public ::testing::TestWithParam<Moment> {};

} // namespace

TEST_P(SavedAndRebuilt, TheRoundEqualsTheOneSavedAndPlayGoesOn) {
    const Moment& m = GetParam();
    std::string file;
    Look before;
    {
        GameWorld original;
        m.reach(original);
        before = LookAt(original);
        m.after(original);
        file = MatchToText(*GameManager::Instance->savedMatch_);
    } // the program ends here, whatever it was doing
    std::string why;
    const std::optional<SavedMatch> saved = MatchFromText(file, why);
    ASSERT_TRUE(saved) << why;

    GameWorld rebuilt;
    rebuilt.Resume(*saved);
    const Game& g = rebuilt.game();
    EXPECT_EQ(LookAt(rebuilt), before) << m.name;
    EXPECT_EQ(g.saves().Saved(), *saved);
    const GameManager& gm = *GameManager::Instance;
    ASSERT_FALSE(gm.backMusics.empty());
    EXPECT_EQ(AudioManager::Instance->musicSource_->clip,
              gm.backMusics[static_cast<std::size_t>(saved->musicTrack) % gm.backMusics.size()])
        << "the saved track plays";
    rebuilt.Frames(20);
    EXPECT_NEAR(g.CC->rect().scale.x, g.CC->targetScale, 0.01f) << "the fitting settles";
    EXPECT_TRUE(rebuilt.RunUntil([&] { return m.goesOn(g); }, 300)) << m.name;
}

INSTANTIATE_TEST_SUITE_P(Moments, SavedAndRebuilt, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             return testing_support::AsTestName(info.param.name);
                         });

bool Logged(const GameWorld& gw, const std::string& part) {
    const auto& lines = gw.platform.logLines;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Places that this version's layout would not give (a file of another version, or edited):
// the board is laid by the rules all the same, and the log says so.
TEST(SavedAndRebuiltBoard, LiesWhereTheLayoutPutsItWhateverTheFileSays) {
    SavedMatch saved;
    {
        GameWorld original;
        kMoments[2].reach(original); // a double at a corner
        saved = *GameManager::Instance->savedMatch_;
    }
    SavedMatch moved = saved;
    moved.places[3].x += 40;
    for (const auto& [file, odd] : {std::pair{saved, false}, std::pair{moved, true}}) {
        GameWorld rebuilt;
        rebuilt.Resume(file);
        EXPECT_EQ(rebuilt.game().saves().Saved().places, saved.places);
        EXPECT_EQ(Logged(rebuilt, "the board is laid out as this version lays it"), odd);
    }
}

namespace {

struct WayOut : ::testing::Test {
    GameWorld gw;
    void SetUp() override {
        gw.StartPlayerFirst();
        gw.Tap(gw.HandTilePoint(0)); // 6-6 down; the opponent's turn is saved
        ASSERT_TRUE(gw.RunUntil([] { return SavedBoard(1); }, 120));
        Game& g = gw.game();
        g.windows().PressOptionsButton();
        gw.Frames(15);
        ASSERT_TRUE(g.optionsWindow->CG->interactable);
    }
    void TapIn(const engine::Node& parent, const std::string& name) {
        const engine::Node* node = parent.FindDescendant(name);
        ASSERT_NE(node, nullptr) << name;
        gw.Tap(node->rect().WorldPosition().xy());
    }
};

} // namespace

TEST_F(WayOut, HomeLeavesTheMatchSavedAndPlayStillWhileTheMenuComes) {
    const SavedMatch saved = *GameManager::Instance->savedMatch_;
    TapIn(gw.game().optionsWindow->node(), "HomeButton");
    EXPECT_EQ(GameManager::Instance->nextScene_, "MainMenu");
    gw.Frames(10); // the cover comes down over a game that stands still
    EXPECT_TRUE(gw.game().pauseGroup->paused());
    EXPECT_EQ(gw.game().pieceStructure.pieceAmount, 1);
    EXPECT_EQ(*GameManager::Instance->savedMatch_, saved);
}

TEST_F(WayOut, NewMatchAsksFirstAndOnlyAYesDealsANewOne) {
    Game& g = gw.game();
    g.saves().SetStanding(5, {30, 0});
    const engine::Node& window = g.optionsWindow->node();
    TapIn(window, "NewMatchButton");
    gw.Frames(15);
    TapIn(window, "CancelButton");
    EXPECT_TRUE(window.activeSelf());
    EXPECT_EQ(g.Table().round, 5);
    EXPECT_EQ(g.pieceStructure.pieceAmount, 1);

    TapIn(window, "NewMatchButton");
    gw.Frames(15);
    TapIn(window, "ConfirmButton");
    EXPECT_FALSE(window.activeSelf()) << "the round start closes the window";
    EXPECT_FALSE(g.pauseGroup->paused());
    ASSERT_TRUE(gw.RunUntil([&] { return g.Table().round == 1 && g.Table().totals[0] == 0; }, 60));
    EXPECT_TRUE(gw.RunUntil([] { return SavedBoard(0); }, 60)) << "the new match is the saved one";
    EXPECT_EQ(GameManager::Instance->savedMatch_->round.totals, (std::array<int32_t, 2>{0, 0}));
}

TEST_F(WayOut, OnTheQuestionTheKeysKeepTheMatch) {
    Game& g = gw.game();
    const engine::Node& window = g.optionsWindow->node();
    for (const engine::Key key : {engine::Key::Enter, engine::Key::Escape}) {
        TapIn(window, "NewMatchButton");
        gw.Frames(15);
        ASSERT_TRUE(g.optionsWindow->newMatchQuestion->IsAsking());
        gw.w().input().QueueKey({key, false});
        gw.Frames(15);
        EXPECT_FALSE(g.optionsWindow->newMatchQuestion->IsAsking());
        EXPECT_TRUE(window.activeSelf()) << "only the question closed";
        EXPECT_EQ(g.pieceStructure.pieceAmount, 1) << "the match goes on";
    }
}
