// The replay of the round just played, over the whole game area: the opponent's hand, the
// stock and the player's hand face up around a board of the table's layout, the move count,
// and Back, Pause and Step.
#include "board/CenterContainer.h"
#include "engine/Node.h"
#include "scenes/GameSceneParts.h"
#include "scenes/UiBuild.h"
#include "table/Game.h"
#include "table/ReplayView.h"
#include "ui/FocusScope.h"

using namespace engine;
using namespace uibuild;

namespace gamescene {

namespace {

const Color kGold{1.0f, 0.84f, 0.35f, 1};

// A band across the game area from height `low` to `high` (fractions), `inset` in from each side.
Place Band(float low, float high, float inset = 0.04f) {
    return {{inset, low}, {1 - inset, high}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

Node& Row(Node& root, const char* name, const char* code, float low, float high) {
    const Place label{{0.06f, high}, {0.5f, high + 0.03f}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    LocalText(root, code, label, 36, kGold, true).hAlign = HAlign::Left;
    return Box(root, name, Band(low, high));
}

Node& Glow(Node& parent, const char* name, Vec2 size) {
    Node& glow = Picture(parent, name, "svg/glow.svg", At({0, 0}, size));
    glow.GetComponent<Image>()->color = kGold.WithAlpha(0.95f);
    glow.SetActive(false);
    return glow;
}

void BuildControls(Node& root, ReplayView& view) {
    Node& bar = Box(root, "ReplayControls", Band(0.02f, 0.11f));
    Node& back = PillButton(bar, "BackButton", "blue", Anchored({0, 0.5f}, {0, 0}, {300, 116}),
                            "back", 40, Clicked([&view] { view.PressBack(); }));
    Node& pause =
        RoundButton(bar, "PauseButton", "svg/icon_pause.svg", At({90, 0}, {128, 128}),
                    Color{0.95f, 0.75f, 0.3f, 1}, Clicked([&view] { view.PressPause(); }));
    RoundButton(bar, "StepButton", "svg/icon_next.svg", At({260, 0}, {128, 128}),
                Color{0.95f, 0.75f, 0.3f, 1}, Clicked([&view] { view.PressStep(); }));
    view.pauseIcon = pause.FindChild("Icon")->GetComponent<Image>();
    view.pauseSprite = "svg/icon_pause.svg";
    view.playSprite = "svg/icon_play.svg";
    view.againSprite = "svg/icon_restart.svg";
    ui::FocusScope& keys = KeyLayer(root, {&pause}, {&back});
    keys.keys = [owner = view.handle<ReplayView>()](const KeyEvent& key) {
        ReplayView* shown = owner.get();
        return shown != nullptr && shown->OnKey(key);
    };
}

} // namespace

void BuildReplayView(Node& gameArea, Game& game, const TableLook* look) {
    Node& root = Box(gameArea, "ReplayView", Stretched());
    Image& felt =
        *Picture(root, "Felt", "backdrops/table_felt.bmp", Stretched(-4)).GetComponent<Image>();
    felt.preserveAspect = false;
    felt.rasterScale = 0.35f;
    felt.raycastTarget = true; // the table underneath takes no touch meanwhile
    auto& view = root.AddComponent<ReplayView>();
    view.game = &game;
    Node& header = Box(root, "Header", Band(0.935f, 0.99f));
    AddSliced(header, "svg/score_strip.svg", 40, 1.12f);
    Label& title = LocalText(header, "watchAgain", Band(0, 1, 0.05f), 44, kGold, true);
    title.hAlign = HAlign::Left;
    title.wrap = false;
    Label& counter = Text(header, "MoveCounter", Anchored({1, 0.5f}, {-30, 0}, {240, 80}), 40,
                          Color::White(), true);
    counter.hAlign = HAlign::Right;
    view.counter = &counter;
    view.rivalRow = &Row(root, "RivalHand", "rival", 0.80f, 0.88f);
    view.rivalDrawn = &Glow(*view.rivalRow, "RivalDrawn", {190, 290});
    // Beside the opponent's name, clear of its tiles.
    view.rivalPassed = &Tag(root, "RivalPassed", "pass", At({0, 0}, {280, 64}), 36);
    view.rivalPassed->rect().anchorMin = view.rivalPassed->rect().anchorMax = {0.75f, 0.895f};
    view.rivalPassed->SetActive(false);
    view.stockRow = &Row(root, "StockTiles", "stock", 0.70f, 0.76f);
    Node& area = Box(root, "ReplayArea", Band(0.26f, 0.68f, 0.03f));
    Node& board = Box(area, "ReplayBoard", At({0, 0}, {100, 100}));
    auto& fitter = board.AddComponent<CenterContainer>();
    fitter.piecesAreaRT = &area.rect();
    fitter.look = look;
    view.rivalChoice = &Glow(board, "RivalChoice", {190, 290});
    // A gold frame close round the tile, over the glow.
    Node& ring = Box(*view.rivalChoice, "Ring", At({0, 0}, {128, 228}));
    AddSliced(ring, "svg/selection_frame.svg", 30, 0.8f, kGold).raycastTarget = false;
    view.rivalEnd = &Picture(board, "RivalEnd", "svg/mark.svg", At({0, 0}, {60, 120}));
    view.rivalEnd->GetComponent<Image>()->color = kGold;
    view.rivalEnd->GetComponent<Image>()->preserveAspect = false;
    view.rivalEnd->SetActive(false);
    view.board = &board;
    view.playerRow = &Row(root, "PlayerHand", "you", 0.13f, 0.22f);
    BuildControls(root, view);
    view.watchButton = game.endRoundWindow->FindDescendant("WatchAgainButton");
    view.watchButton->SetActive(false); // offered by a round's end that has the round's record
    game.replayView = &view;
    root.SetActive(false);
}

} // namespace gamescene
