/*
 * Builds the game table as a tree of nodes: a top strip with the score and the opponent's hand, a
 * middle band with the board, a bottom strip with the player's hand, and over them the moving
 * tiles, the windows and the pause veil. Game is the shared hub: each part stores pointers to its
 * nodes there, and later parts read them, so the build order in BuildGameScene matters. Siblings
 * built later lie on top. Buttons and movers report back through callbacks that call Game.
 * RegisterGameScene hands the builder to the world, which can then build the scene by name.
 */
#include "scenes/GameScene.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/AdaptingEventSystemDragThreshold.h"
#include "board/CenterContainer.h"
#include "board/DraggingPieceTransform.h"
#include "board/DraggingThreshold.h"
#include "board/DraggingThresholdLimit.h"
#include "board/EndPicker.h"
#include "board/OpponentsMovingPieceTransform.h"
#include "board/PassBubble.h"
#include "board/TurnMark.h"
#include "engine/Node.h"
#include "engine/PauseGroup.h"
#include "layout/GameAreaResizer.h"
#include "layout/MyPiecesScale.h"
#include "layout/MyPiecesSizeUI.h"
#include "layout/OpponentsPiecesAreaResizer.h"
#include "layout/OpponentsPiecesScale.h"
#include "layout/PiecesAreaResizer.h"
#include "layout/Separator.h"
#include "layout/VerticalAutoSizer.h"
#include "layout/VerticalSizeUI.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GameTemplates.h"
#include "scenes/KeyboardPlay.h"
#include "scenes/ManagerObject.h"
#include "scenes/UiBuild.h"
#include "table/Game.h"
#include "ui/FocusScope.h"
#include "ui/KeyboardNavigator.h"
#include "ui/PauseVeil.h"

using namespace engine;
using namespace uibuild;

namespace gamescene {

namespace {
const Color kGold{1.0f, 0.84f, 0.35f, 1};
} // namespace

// Wraps a button's action so that the click sound starts first. The action must not be empty,
// since calling an empty std::function throws.
std::function<void()> Clicked(std::function<void()> action) {
    return [action = std::move(action)] {
        PlayButtonClick();
        action();
    };
}

// A golden arrow with a halo: "turn" pops it in and pulses the halo, "next" fades it away.
Animator& TurnMark(Node& holder, const char* name, RectTransform& reference) {
    Node& mark = Box(holder, name, At({0, 0}, {96, 96}));
    // The whole mark starts at zero opacity, so it stays unseen until the "turn" clip raises it.
    AddGroup(mark, 0, false);
    Node& glow = Picture(mark, "Glow", "svg/glow.svg", At({0, 0}, {170, 170}));
    glow.GetComponent<Image>()->color = kGold.WithAlpha(0.6f);
    Node& arrow = Picture(mark, "Arrow", "svg/turn_mark.svg", At({0, 0}, {96, 96}));
    // The leading colons pick the component class; inside this namespace the plain name means this
    // function.
    auto& place = mark.AddComponent<::TurnMark>();
    place.referenceRT = &reference;
    auto& animator = mark.AddComponent<Animator>();
    // The mark fades in over 0.2 s while the arrow grows from 0.4 to 1.2 and settles at 1 by 0.4
    // s. The halo peaks at 0.9 twice, at 0.4 s and 1.2 s, and ends at 0.55.
    AnimClip turn;
    turn.duration = 1.6f;
    turn.tracks.push_back(
        {mark.handle(), AnimProperty::GroupAlpha, Curve({{0, 0, 0, 0}, {0.2f, 1, 0, 0}})});
    turn.tracks.push_back({arrow.handle(), AnimProperty::Scale,
                           Curve({{0, 0.4f, 0, 0}, {0.22f, 1.2f, 0, 0}, {0.4f, 1, 0, 0}})});
    turn.tracks.push_back({glow.handle(), AnimProperty::ImageAlpha,
                           Curve({{0, 0, 0, 0},
                                  {0.4f, 0.9f, 0, 0},
                                  {0.8f, 0.35f, 0, 0},
                                  {1.2f, 0.9f, 0, 0},
                                  {1.6f, 0.55f, 0, 0}})});
    animator.clips["turn"] = turn;
    // Starts from opacity 1 and scale 1, where "turn" leaves them, so the change shows no jump.
    // The halo needs no track of its own because it fades with the group around it.
    AnimClip next;
    next.duration = 0.3f;
    next.tracks.push_back(
        {mark.handle(), AnimProperty::GroupAlpha, Curve({{0, 1, 0, 0}, {0.3f, 0, 0, 0}})});
    next.tracks.push_back(
        {arrow.handle(), AnimProperty::Scale, Curve({{0, 1, 0, 0}, {0.3f, 0.7f, 0, 0}})});
    animator.clips["next"] = next;
    return animator;
}

Node& Tag(Node& parent, const char* name, const char* code, const Place& place, float fontSize) {
    Node& tag = Box(parent, name, place);
    // The pill takes no touches, so it does not block what lies under it.
    AddSliced(tag, "svg/notice.svg", 40, 1.0f).raycastTarget = false;
    Label& label = LocalText(tag, code, Stretched(14), fontSize, kGold, true);
    label.wrap = false; // a word or two on one line
    return tag;
}

namespace {

constexpr Vec2 kBubble{340, 104};

// It fades in and out by itself and takes no touch.
PassBubble& BuildPassBubble(Node& parent, const char* name, const Place& place) {
    Node& bubble = Tag(parent, name, "pass", place, 50);
    auto& shown = bubble.AddComponent<PassBubble>();
    // The component gets the group whose opacity it drives. Both the zero opacity and the inactive
    // node keep the bubble hidden until a pass is shown.
    shown.CG = &AddGroup(bubble, 0, false);
    shown.holdSeconds = 0.8f;
    bubble.SetActive(false);
    return shown;
}

} // namespace

// A box of `size` centred on the point `x` of the way across its parent, at mid height.
Place Slot(float x, Vec2 size) {
    return {{x, 0.5f}, {x, 0.5f}, {0.5f, 0.5f}, {0, 0}, size};
}

// Round, the two totals, the diamonds and the options button, each in a slot of its own so the
// longest texts (round 99, totals 99, 999 diamonds, in every language) never reach the next.
void BuildScoreStrip(Node& topStrip, Game& game) {
    // Spans its parent's width less 40 units, is 112 high, and hangs 12 below the top edge.
    Node& strip = Box(topStrip, "ScoreStrip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-40, 112}});
    AddSliced(strip, "svg/score_strip.svg", 40, 1.12f);
    game.roundText =
        &Text(strip, "RoundText", Anchored({0, 0.5f}, {26, 0}, {200, 80}), 40, kGold, true);
    game.roundText->hAlign = HAlign::Left;
    game.roundText->wrap = false; // "Round 54" shrinks a little rather than take two lines
    // The totals take their text's size, up to their slot.
    for (auto [name, x, width, label] :
         {std::tuple{"OpponentScoreText", 0.36f, 230.0f, &game.opponentScoreText},
          std::tuple{"MyScoreText", 0.59f, 190.0f, &game.myScoreText}}) {
        *label = &Text(strip, name, Slot(x, {width, 80}), 33, Color::White(), true);
        (*label)->wrap = false;
        (*label)->fitLimit = {width, 80};
    }
    Picture(strip, "Gem", "svg/gem.svg", Slot(0.722f, {68, 68}));
    game.diamondsText = &Text(strip, "DiamondsText", Anchored({0.758f, 0.5f}, {0, 0}, {100, 80}),
                              40, Color::White(), true);
    game.diamondsText->hAlign = HAlign::Left;
    game.diamondsText->wrap = false;
    // Pivoting on the left edge starts the number at 0.758 of the strip's width, just right of the
    // gem centred at 0.722, so more digits grow away from the gem.
    game.diamondsText->rect().pivot = {0, 0.5f};
    RoundButton(strip, "OptionsButton", "svg/icon_gear.svg", Slot(0.93f, {96, 96}),
                Color{0.95f, 0.75f, 0.3f, 1},
                Clicked([&game] { game.windows().ToggleOptionsWindow(); }));
}

namespace {

// A row of upright 100 by 200 cells, 10 apart: seven tiles take 7 * 100 + 6 * 10 = 760 units
// before any scaling. `alpha` is the row's starting opacity.
Node& HandRow(Node& area, const char* name, float alpha) {
    Node& row = Box(area, name, At({0, 0}, {100, 200}));
    auto& layout = row.AddComponent<RowLayout>();
    layout.childWidth = 100;
    layout.childHeight = 200;
    layout.spacing = 10;
    AddGroup(row, alpha, true);
    return row;
}

} // namespace

void BuildOpponentHand(Node& topStrip, Game& game) {
    // Between the score strip and the separator bar at the strip's lower edge.
    Node& area =
        Box(topStrip, "OpponentsArea", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -54}, {0, -160}});
    area.AddComponent<OpponentsPiecesAreaResizer>().widthMargin = 0.2f;
    Node& bar = Box(area, "Separator", At({0, 0}, {100, 20}));
    auto& barImage = AddImage(bar, "svg/separator.svg");
    barImage.slice = {16, 0, 16, 0};
    auto& separator = bar.AddComponent<Separator>();
    separator.height = 20;
    separator.opponentsPiecesArea = &area.rect();
    // The scaler fits rows 50 units high; our cells are upright tiles 200 high, so it measures
    // a band a quarter of the area's height, which caps the tiles at the area's height.
    Node& fit = Box(area, "OpponentsFit", {{0, 0.375f}, {1, 0.625f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Node& hand = HandRow(area, "OpponentsPieces", 1);
    hand.AddComponent<OpponentsPiecesScale>().totalRT = &fit.rect();
    // This second row lies over the first and is measured against the same band, so equal hands
    // come out at the same size in both. It starts at zero opacity, and Game keeps the two rows
    // apart by their own pointers.
    Node& revealed = HandRow(area, "OpponentsEndPieces", 0);
    revealed.AddComponent<OpponentsPiecesScale>().totalRT = &fit.rect();
    game.opponentsPiecesContainer = &hand;
    game.opponentsEndPiecesContainer = &revealed;
    // The holder has no size and serves as an offset to the left; the mark is centred on it and
    // takes the area as its reference.
    Node& holder = Box(area, "OpponentTurnHolder", At({-64, 0}, {0, 0}));
    game.opponentTurnMark = &TurnMark(holder, "OpponentTurnMark", area.rect());
}

void BuildPlayerHand(Node& bottomStrip, Game& game) {
    // The tray is built before the tiles' area, so it lies behind them. It covers 3% to 97% of the
    // strip's width and the area 10% to 90%, which leaves a rim of tray round the hand.
    Node& tray =
        Box(bottomStrip, "Tray", {{0.03f, 0.04f}, {0.97f, 0.96f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    AddSliced(tray, "svg/tray.svg", 40, 1.4f);
    Node& area = Box(bottomStrip, "MyPiecesArea",
                     {{0.1f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Node& hand = HandRow(area, "MyPieces", 1);
    hand.AddComponent<MyPiecesScale>().totalRT = &area.rect();
    game.myPiecesContainer = &hand;
    Node& holder = Box(area, "MyTurnHolder", At({-50, 0}, {0, 0}));
    game.myTurnMark = &TurnMark(holder, "MyTurnMark", area.rect());
}

void BuildBoard(Node& middleBand, Game& game, const TableLook* look) {
    Node& area = Box(middleBand, "PiecesArea", Stretched());
    auto& resizer = area.AddComponent<PiecesAreaResizer>();
    resizer.parentRT = &middleBand.rect();
    resizer.widthMargin = 0.04f;
    Node& board = Box(area, "Board", At({0, 0}, {100, 100}));
    auto& fitter = board.AddComponent<CenterContainer>();
    fitter.piecesAreaRT = &area.rect();
    fitter.look = look;
    // A child of the board, so the light moves and scales with the tiles, and it is built before
    // the marks so that it lies beneath them.
    Node& light = Picture(board, "Background", "svg/glow.svg", At({0, 0}, {1700, 1700}));
    light.GetComponent<Image>()->color = Color{1, 0.97f, 0.85f, 0.10f};
    light.GetComponent<Image>()->rasterScale = 0.25f; // a soft glow: cheap to rasterise small
    Node& indicators = Box(board, "Indicators", Stretched());
    // Each pair ties a node's name to the Game field that receives its rectangle. The end picker
    // later copies both pointers, so the marks have to exist before it is built.
    for (auto [name, mark] :
         {std::pair{"LeftMark", &game.leftMark}, std::pair{"RightMark", &game.rightMark}}) {
        Node& m = Picture(indicators, name, "svg/mark.svg", At({0, 0}, {60, 120}));
        // The picture fills its rectangle even when the mark is given other proportions.
        m.GetComponent<Image>()->preserveAspect = false;
        m.SetActive(false);
        *mark = &m.rect();
    }
    // The movers take their board rectangle from this pointer, so the board must be built before
    // them.
    game.piecesContainer = &board;
    game.CC = &fitter;
    // At the band's edges by each hand, over the board's tiles.
    game.passBubbles[SideIndex(Player::IA)] =
        &BuildPassBubble(middleBand, "OpponentPassBubble", Anchored({0.5f, 1}, {0, -20}, kBubble));
    // Both bubbles are stored by SideIndex, so the side that passes finds its own without a
    // branch.
    game.passBubbles[SideIndex(Player::PLAYER)] =
        &BuildPassBubble(middleBand, "MyPassBubble", Anchored({0.5f, 0}, {0, 20}, kBubble));
}

} // namespace gamescene

namespace {

using namespace gamescene;

// The over-board line sits at the board band's lower edge; the dragged copy stays below its top.
void BuildDragLines(Node& gameArea, Node& middleBand, Game& game) {
    // The two helper boxes are anchored to the band's edges and so follow it when its height
    // changes. The lines themselves belong to the game area and take their position from these
    // boxes.
    Node& lowAux = Box(middleBand, "OverBoardAux", Anchored({0.5f, 0}, {0, 10}, {10, 10}));
    Node& topAux = Box(middleBand, "DragTopAux", Anchored({0.5f, 1}, {0, 0}, {10, 10}));
    Node& line = Box(gameArea, "DraggingThreshold", At({0, 0}, {10, 10}));
    line.AddComponent<DraggingThreshold>().draggingThresholdAuxRT = &lowAux.rect();
    Node& top = Box(gameArea, "DraggingThresholdTop", At({0, 0}, {10, 10}));
    auto& limit = top.AddComponent<DraggingThresholdLimit>();
    limit.draggingThresholdAuxRT = &topAux.rect();
    // Asked anew at each call, because the dragged tile's component does not exist yet:
    // BuildMovers creates it afterwards. Null means that no drag is under way.
    limit.dragged = [&game]() -> const DraggingPieceTransform* {
        return game.isDragging ? game.draggingPieceTransform : nullptr;
    };
    game.draggingThreshold = &line.rect();
    // BuildMovers copies this pointer as the upper limit of a drag, so this function has to run
    // before it.
    game.draggingThresholdTop = &top.rect();
}

// The place sound of a tile landing on the board, on the manager's sound; none is silent.
std::function<void()> PlaceSound(GameManager* manager) {
    if (manager == nullptr) {
        return {};
    }
    // The clip is looked up when the sound plays, not when the mover is built. The manager is held
    // by a plain pointer and must outlive the movers.
    return [manager] {
        manager->PlaySound(manager->placePieceClip);
    };
}

// Builds the carriers of tiles in motion: one for the opponent's plays and one for the player's
// drag. Both end in Game::CheckEndMatch with the side that played, so the game goes on when the
// tile lands rather than when the move is chosen. It needs both hands, the board and the drag
// lines already in Game.
void BuildMovers(Node& gameArea, Game& game, GameManager* manager) {
    Node& taking = Box(gameArea, "OpponentsTakingPiece", At({0, 0}, {0, 0}));
    game.opponentsTakingPieceContainer = &taking;
    Node& flight = Box(gameArea, "OpponentsMovingPiece", At({0, 0}, {0, 0}));
    AddGroup(flight, 1, false);
    auto& lander = flight.AddComponent<OpponentsMovingPieceTransform>();
    lander.boardRT = &game.piecesContainer->rect();
    lander.placeSound = PlaceSound(manager);
    lander.onLanded = [&game] {
        game.CheckEndMatch(Player::IA);
    };
    game.opponentsMovingPieceContainer = &flight;
    Node& drag = Box(gameArea, "DraggingPiece", At({0, 0}, {0, 0}));
    auto& dragger = drag.AddComponent<DraggingPieceTransform>();
    dragger.myPiecesScale = &game.myPiecesContainer->rect();
    dragger.boardRT = &game.piecesContainer->rect();
    dragger.placeSound = PlaceSound(manager);
    dragger.topLimit = game.draggingThresholdTop;
    // A tile that comes back without being played frees the table for input again here; one that
    // lands leaves that to what follows CheckEndMatch.
    dragger.onReturned = [&game] {
        game.SetInteractable(true);
    };
    dragger.onLanded = [&game] {
        game.CheckEndMatch(Player::PLAYER);
    };
    game.draggingPieceContainer = &drag;
    game.draggingPieceTransform = &dragger;
}

// Over the table and under the windows, shown only while a tapped tile waits for its end.
void BuildEndPicker(Node& gameArea, Game& game) {
    Node& cover = Box(gameArea, "EndPicker", Stretched());
    // Fully transparent yet a touch target, so while the picker is active it catches touches over
    // the whole game area before the hand or the board can.
    AddImage(cover, "", Color{0, 0, 0, 0}).raycastTarget = true;
    auto& picker = cover.AddComponent<EndPicker>();
    // Copied once here, so the marks from BuildBoard and the dragger from BuildMovers must already
    // be set.
    picker.leftMark = game.leftMark;
    picker.rightMark = game.rightMark;
    picker.dragger = game.draggingPieceTransform;
    picker.reach = 110;
    picker.clickTime = kTapTime; // as the hand's tiles tell a tap from a drag
    picker.onLay = [&game](Branch end) {
        game.hand().LayLiftedTile(end);
    };
    picker.onGrab = [&game] {
        game.hand().GrabLiftedTile();
    };
    picker.onLetGo = [&game](bool tap) {
        game.hand().ReleaseLiftedTile(tap);
    };
    // Starts inactive, or the invisible cover would block the table from the first moment.
    cover.SetActive(false);
    game.endPicker = &picker;
}

// Over everything, the keys' focus ring too: the dimmed screen with "Paused" on it.
void BuildPauseVeil(Node& root, Game& game) {
    Node& holder = Box(root, "PauseVeil", Stretched());
    // The component sits on the holder, which stays active, while the veil below it is what gets
    // hidden. Switching off the holder would switch off the component too.
    auto& pause = holder.AddComponent<PauseVeil>();
    Node& veil = Box(holder, "Veil", Stretched());
    Backdrop(veil, 0.7f);
    // A touch anywhere on the dimmed screen goes to the component, which decides what it does.
    veil.AddComponent<PointerEvents>().onDown = [&pause] {
        pause.Touched();
    };
    Node& sign = Box(veil, "Sign", At({0, 0}, {660, 210}));
    AddSliced(sign, "svg/notice.svg", 40, 2.0f).raycastTarget = false;
    Picture(sign, "Icon", "svg/icon_pause.svg", Anchored({0, 0.5f}, {36, 0}, {150, 150}));
    // Stretched over the sign, 236 narrower and shifted 88 to the right: on a sign 660 wide the
    // text runs from 206 to 630, clear of the icon on the left.
    const Place text{{0, 0}, {1, 1}, {0.5f, 0.5f}, {88, 0}, {-236, -40}};
    LocalText(sign, "paused", text, 88, Color::White(), true).wrap = false;
    veil.SetActive(false);
    pause.veil = &veil;
    // Game brings its own pause state up to date once the veil has gone.
    pause.onHidden = [&game] {
        game.ApplyPause();
    };
    game.pauseVeil = &pause;
}

// The table is the keys' bottom layer: the hand plays from them, Escape opens the options.
void BuildKeyboard(Node& root, Node& gameArea, Game& game) {
    // The options button is looked up by name, so the score strip has to be built already and the
    // name has to stay the same there.
    ui::FocusScope& table = KeyLayer(gameArea, {}, {gameArea.FindDescendant("OptionsButton")});
    table.ownFocus = true;
    ui::KeyboardNavigator& navigator = AddKeyboard(root);
    auto& play = gameArea.AddComponent<KeyboardPlay>();
    play.game = game.handle<Game>();
    play.navigator = navigator.handle<ui::KeyboardNavigator>();
    play.table = table.handle<ui::FocusScope>();
    play.ring = navigator.ring;
    // Holds a handle instead of a reference, so a key that arrives after the component is gone
    // finds null and is reported as not handled.
    table.keys = [play = play.handle<KeyboardPlay>()](const engine::KeyEvent& key) {
        KeyboardPlay* hand = play.get();
        return hand != nullptr && hand->OnKey(key);
    };
}

// All the templates take the same look, so a tile keeps its appearance from stock to hand to
// board. The look is null when the world has no manager.
void SetTemplatesAndPictures(Game& game, const TableLook* look) {
    game.boardTileTemplate = BoardTileTemplate(look);
    game.opponentTileTemplate = OpponentTileTemplate(look);
    game.handTileTemplate = HandTileTemplate(look);
    game.stockTileTemplate = StockTileTemplate(look);
    game.movingTileTemplate = MovingTileTemplate(look);
}

} // namespace

void BuildGameScene(World& world, Node& root) {
    GameManager* manager = ManagerOf(world);
    // A world without a manager still gets a table: the look is then null, the place sounds are
    // silent and the handler for leaving is not set.
    const TableLook* look = manager != nullptr ? &manager->look() : nullptr;
    world.clearColor = Color::Rgb(18, 58, 38);
    Image& table =
        *Picture(root, "Table", "backdrops/table_felt.bmp", Stretched()).GetComponent<Image>();
    table.preserveAspect = false;
    table.rasterScale = 0.35f; // a soft gradient, rendered small at build time and stretched
    // The safe area is a sibling of the game area, not its parent; the resizer reads its rectangle
    // to fit the game area to it.
    Node& safe = Box(root, "SafeArea", Stretched());
    safe.AddComponent<SafeArea>();
    Node& area = Box(root, "GameArea", Stretched());
    area.AddComponent<GameAreaResizer>().safeAreaRT = &safe.rect();
    // Added before any part is built, since the builders below store their nodes in it.
    Game& game = area.AddComponent<Game>();
    game.manager = manager;
    game.RT = &area.rect();
    game.pauseGroup = &area.AddComponent<PauseGroup>();
    root.AddComponent<AdaptingEventSystemDragThreshold>().eventSystem = &world;

    Node& top = Box(area, "TopStrip", Stretched());
    auto& topSize = top.AddComponent<VerticalSizeUI>();
    topSize.canvasPosition = CanvasPostition::TOP;
    topSize.occupation = kTopStripOccupation;
    Node& bottom = Box(area, "BottomStrip", Stretched());
    auto& bottomSize = bottom.AddComponent<MyPiecesSizeUI>();
    bottomSize.occupation = 0.2f;
    // The band gets both strips' size components, so it can take the height they leave between
    // them and follow when either changes.
    Node& middle = Box(area, "MiddleBand", Stretched());
    auto& band = middle.AddComponent<VerticalAutoSizer>();
    band.top = &topSize;
    band.bot = &bottomSize;

    BuildOpponentHand(top, game);
    BuildScoreStrip(top, game);
    BuildPlayerHand(bottom, game);
    BuildBoard(middle, game, look);
    // Built after the board in the same band, so the points show over the tiles.
    BuildPlayPointsTag(middle, game);
    BuildDragLines(area, middle, game);
    // Comes after the hands, the board and the drag lines, whose pointers it reads, and before the
    // windows, so that a tile in flight passes beneath them.
    BuildMovers(area, game, manager);
    BuildEndPicker(area, game);
    BuildStockWindow(area, game);
    BuildHintButton(area, game, manager);
    BuildEndRoundWindow(area, game);
    BuildMatchResultPanel(area, game);
    // Looks up its watch button inside the end-of-round window, which must therefore be built
    // first.
    BuildReplayView(area, game, look);
    BuildOptionsAndRateWindows(area, game, manager);
    SetTemplatesAndPictures(game, look);
    BuildKeyboard(root, area, game);
    // Added to the root after the game area and the keyboard's ring, so the veil covers both.
    BuildPauseVeil(root, game);
    if (manager != nullptr) {
        // The handler belongs to the manager and may be called when this table is gone, so it
        // holds a handle and checks it. It stops the end-of-game sound if one is still held.
        // Building the scene again replaces the handler with one for the new table.
        manager->beforeHome = [owner = game.handle<Game>(), manager] {
            Game* left = owner.get();
            AudioManager* audio = manager->audio();
            if (left != nullptr && left->endgameSound != nullptr && audio != nullptr) {
                audio->DeleteManualSound(left->endgameSound);
                left->endgameSound = nullptr; // the channel is gone; keep no pointer to it
            }
        };
    }
}

void RegisterGameScene(World& world) {
    // Passes the builder itself; no node is made until the scene is loaded.
    world.scenes().RegisterScene(kGameSceneName, BuildGameScene);
}
