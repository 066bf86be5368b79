// The round's windows of the game scene: the stock, the end of a round and the match result;
// the options and rate windows come from their own builders.
#include "board/EndGameWindow.h"
#include "board/EndRoundWindow.h"
#include "board/MatchResultPanel.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "layout/RemainingPiecesSizer.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GameWindows.h"
#include "scenes/UiBuild.h"
#include "table/Game.h"
#include "table/ReplayView.h"
#include "ui/FocusScope.h"
#include "ui/QuestionWindow.h"

using namespace engine;
using namespace uibuild;

namespace gamescene {

namespace {

const Color kInk{0.36f, 0.20f, 0.08f, 1};
const Color kGold{1.0f, 0.84f, 0.35f, 1};

// The backdrop goes in first, so whatever the caller adds lies over it. The window is returned
// visible; hiding it is left to the caller, which may add a group at alpha 0.
Node& WindowRoot(Node& gameArea, const char* name, float dim) {
    Node& root = Box(gameArea, name, Stretched());
    Backdrop(root, dim);
    return root;
}

// A card with the wooden frame; the title sits in the header band.
Node& Card(Node& parent, Vec2 size) {
    Node& card = Box(parent, "Card", At({0, 0}, size));
    // As a raycast target the panel takes presses on its bare parts instead of letting them
    // through to what lies beneath.
    AddSliced(card, "svg/panel.svg", 60, 2).raycastTarget = true;
    return card;
}

// The label is made without its text, which is set later through the pointer the caller stores.
// Its box is 80 short of the card at each side, so a card 900 wide leaves 740 for the title.
Label& CardTitle(Node& card) {
    // No close button shares the band, so the title may use most of it.
    const Place title{{0, 1}, {1, 1}, {0.5f, 1}, {0, -34}, {-160, 78}};
    Label& label = Text(card, "Title", title, 54, Color::White(), true);
    label.wrap = false; // the header band holds one line
    return label;
}

// A column of one side's score: who, a crown for the winner, a big number and a total.
struct ScoreColumn {
    Label* big = nullptr;
    Label* small = nullptr;
    Node* crown = nullptr;
    Label* pips = nullptr;
    Label* endPoints = nullptr;
};

ScoreColumn Column(Node& parent, float x, const char* who) {
    Node& column = Box(parent, who, At({x, 0}, {300, 300}));
    ScoreColumn out;
    out.crown = &Picture(column, "Crown", "svg/crown.svg", At({0, 140}, {84, 84}));
    LocalText(column, who, At({0, 60}, {280, 60}), 44, kInk, true);
    out.big = &Text(column, "RoundScore", At({0, -20}, {280, 100}), 92, kInk, true);
    out.small = &Text(column, "TotalScore", At({0, -100}, {280, 56}), 38, kInk);
    // All Fives only: the pips left and the round's end's points, each on one line.
    for (auto [name, y, label] : {std::tuple{"PipsLeft", -144.0f, &out.pips},
                                  std::tuple{"EndPoints", -176.0f, &out.endPoints}}) {
        *label = &Text(column, name, At({0, y}, {330, 34}), 29, kInk);
        (*label)->wrap = false; // shrinks a little rather than take two lines
        (*label)->node().SetActive(false);
    }
    return out;
}

void WindowButtons(Node& card, float y, Game& game, bool withContinue,
                   std::function<void()> onRestart) {
    float x = withContinue ? -276.0f : -150.0f;
    if (withContinue) {
        PillButton(card, "ContinueButton", "green", At({x, y}, {264, 116}), "continue", 40,
                   Clicked([&game] { game.roundEnd().PressContinueWithNextRound(); }));
        x += 276;
    }
    PillButton(card, "RestartButton", "orange", At({x, y}, {264, 116}), "restart", 40,
               Clicked(std::move(onRestart)));
    PillButton(card, "HomeButton", "blue", At({x + 276 + (withContinue ? 0 : 24), y}, {264, 116}),
               "home", 40, Clicked([&game] { game.roundEnd().PressHomeButton(); }));
}

} // namespace

void BuildStockWindow(Node& gameArea, Game& game) {
    Node& root = WindowRoot(gameArea, "StockWindow", 0.35f);
    auto& group = AddGroup(root, 0, false);
    auto& window = root.AddComponent<RemainingPiecesWindow>();
    window.CG = &group;
    // Card returns just the node, while this window also keeps the panel's image, so the same
    // frame is put together here.
    Node& card = Box(root, "Card", At({0, 0}, {900, 700}));
    window.background = &AddSliced(card, "svg/panel.svg", 60, 2);
    window.background->raycastTarget = true;
    window.titleText = &CardTitle(card);
    Node& grid =
        Box(card, "StockTiles", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {760, 410}});
    auto& layout = grid.AddComponent<GridLayout>();
    layout.cellSize = {100, 200};
    layout.spacing = {10, 10};
    // Seven cells of 100 with six gaps of 10 make 760, the grid's width, and two rows of 200 with
    // one gap make 410, its height. Fourteen tiles therefore fill it exactly; a change to the
    // cells or the columns needs a new grid size.
    layout.columns = 7;
    auto& sizer = card.AddComponent<RemainingPiecesSizer>();
    sizer.GLG = &layout;
    // The lookup result is dereferenced at once, so the board must be built before this window.
    sizer.piecesAreaRT = &gameArea.FindDescendant("PiecesArea")->rect();
    game.remainingPieceContainer = &grid;
    game.remainingPiecesWindow = &window;
    // Tab and D take the focused tile too: the next one, as the focus moves on after a draw.
    KeyLayer(root, {}, {}).pressKeys = {Key::Enter, Key::Space, Key::Tab, Key::D};
}

void BuildEndRoundWindow(Node& gameArea, Game& game) {
    Node& root = WindowRoot(gameArea, "EndRoundWindow", 0.55f);
    auto& look = root.AddComponent<EndGameWindow>();
    look.winAnimal1 = "emoji:\xF0\x9F\x98\xB8";  // grinning cat
    look.winAnimal2 = "emoji:\xF0\x9F\x90\xB6";  // dog
    look.loseAnimal1 = "emoji:\xF0\x9F\x98\xBF"; // crying cat
    look.loseAnimal2 = "emoji:\xF0\x9F\x99\x88"; // see-no-evil monkey
    Node& card = Card(root, {900, 1120});
    Node& titles = Box(card, "Titles", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -34}, {-200, 78}});
    for (auto [code, shown] : {std::pair{"roundWon", &look.youWin}, {"roundLost", &look.youLose}}) {
        Label& title = LocalText(titles, code, Stretched(), 50, Color::White(), true);
        title.wrap = false; // the header band holds one line
        *shown = &title.node();
    }
    for (auto [name, x, image] : {std::tuple{"Animal1", -200.0f, &look.animal1},
                                  std::tuple{"Animal2", 200.0f, &look.animal2}}) {
        *image = Picture(card, name, "", At({x, 330}, {230, 230})).GetComponent<Image>();
    }
    Node& scores = Box(card, "RoundScores", At({0, -40}, {760, 380}));
    auto& panel = scores.AddComponent<EndRoundWindow>();
    panel.CG = &AddGroup(scores, 1, true);
    panel.background = &AddSliced(scores, "svg/score_strip.svg", 40, 1.6f, Color{1, 1, 1, 0.25f});
    panel.windowRT = &card.rect();
    const ScoreColumn you = Column(scores, -190, "you");
    const ScoreColumn rival = Column(scores, 190, "rival");
    panel.playerRoundScore = you.big;
    panel.playerTotalScore = you.small;
    panel.playerCrown = you.crown;
    panel.playerPips = you.pips;
    panel.playerEndPoints = you.endPoints;
    panel.opponentRoundScore = rival.big;
    panel.opponentTotalScore = rival.small;
    panel.opponentCrown = rival.crown;
    panel.opponentPips = rival.pips;
    panel.opponentEndPoints = rival.endPoints;
    // Under the animals, over the scores: the round ended with nobody able to play.
    look.blockedTag = &Tag(card, "BlockedTag", "blocked", At({0, 186}, {400, 72}), 40);
    look.blockedTag->SetActive(false);
    // A match in progress is given up only once the player has said so.
    WindowButtons(card, -400, game, true, [&look] { look.PressRestartButton(); });
    PillButton(card, "WatchAgainButton", "orange", At({0, -288}, {420, 96}), "watchAgain", 36,
               Clicked([&game] { game.replayView->Open(game.match().record()); }));
    KeyLayer(root, {card.FindChild("ContinueButton")}, {});
    look.restartQuestion = &BuildQuestionWindow(root, "restart", "abandonQuestion", "restart");
    look.onRestart = [owner = game.handle<Game>()] {
        if (Game* g = owner.get()) {
            g->roundEnd().PressRestartButton();
        }
    };
    game.endRoundWindow = &root;
    game.endRoundScores = &panel;
}

void BuildMatchResultPanel(Node& gameArea, Game& game) {
    Node& root = WindowRoot(gameArea, "MatchResultPanel", 0.6f);
    auto& result = root.AddComponent<MatchResultPanel>();
    result.CG = &AddGroup(root, 0, false);
    Node& card = Card(root, {900, 1080});
    result.titleText = &CardTitle(card);
    result.badge =
        Picture(card, "Badge", "svg/win_badge.svg", At({0, 300}, {230, 230})).GetComponent<Image>();
    result.winBadge = "svg/win_badge.svg";
    result.loseBadge = "svg/lose_badge.svg";
    result.finalScoreText = &Text(card, "FinalScore", At({0, 140}, {700, 70}), 48, kInk, true);
    result.playerCrown = &Picture(card, "PlayerCrown", "svg/crown.svg", At({-200, 70}, {70, 70}));
    result.opponentCrown = &Picture(card, "RivalCrown", "svg/crown.svg", At({200, 70}, {70, 70}));
    result.playerTotalText = &Text(card, "PlayerTotal", At({-200, 0}, {360, 80}), 52, kInk, true);
    result.opponentTotalText = &Text(card, "RivalTotal", At({200, 0}, {360, 80}), 52, kInk, true);
    Node& row = Box(card, "Diamonds", At({0, -140}, {700, 110}));
    AddSliced(row, "svg/score_strip.svg", 40, 1.1f);
    Picture(row, "Gem", "svg/gem.svg", At({-270, 0}, {80, 80}));
    result.diamondsText = &Text(row, "DiamondsText", At({40, 0}, {540, 80}), 44, kGold, true);
    result.diamondsRow = &row;
    result.blockedTag = &Tag(card, "BlockedTag", "blocked", At({0, -252}, {400, 72}), 40);
    result.blockedTag->SetActive(false);
    // The match is over: nothing to lose, the next one starts at once.
    WindowButtons(card, -380, game, false, [&game] { game.roundEnd().PressRestartButton(); });
    KeyLayer(root, {card.FindChild("RestartButton")}, {});
    game.matchResultPanel = &result;
}

void BuildOptionsAndRateWindows(Node& gameArea, Game& game, GameManager* manager) {
    BuildOptionsWindow(gameArea, game, manager);
    BuildRateWindow(gameArea, game, manager);
}

} // namespace gamescene
