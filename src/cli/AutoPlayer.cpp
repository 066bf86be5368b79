#include "cli/AutoPlayer.h"
#include "board/MatchResultPanel.h"
#include "board/MyPiece.h"
#include "board/RemainingPiece.h"
#include "round/RoundId.h"
#include "scenes/PlayerView.h"
#include "table/Game.h"
#include "table/ReplayView.h"
#include "ui/RateWindow.h"

namespace cli {

using engine::Node;
using engine::PointerEvent;
using engine::Vec2;

using ui::CentreOf;
using ui::IsLive;
using ui::IsShown;

namespace {
// A tap takes two frames (press, release) and the copy's way back one more; the next choice
// comes the frame after. Half a frame short of that, so the fixed clock's sums never miss it.
constexpr double kTapAndReturnFrames = 2.5;
} // namespace

AutoPlayer::AutoPlayer(engine::World& world, Settings settings)
    : world_(world), settings_(settings), random_(settings.seed) {}

void AutoPlayer::Step(std::vector<PointerEvent>& out) {
    if (releaseMove_) {
        world_.input().QueueAct(std::exchange(releaseMove_, {}));
        return;
    }
    if (gestures_.Idle() && Now() >= readyAt_) {
        Decide();
        if (releaseMove_) {
            return; // the frame of the tap's press, which only lifts the tile
        }
    }
    if (const auto event = gestures_.Next(world_, Now())) {
        out.push_back(*event);
    }
}

void AutoPlayer::Pause(double lo, double hi) {
    if (settings_.fast) {
        readyAt_ = Now();
        return;
    }
    const double span = hi - lo;
    readyAt_ = Now() + lo + span * random_.Range(0, 1000) / 1000.0;
}

void AutoPlayer::Hesitate() {
    if (settings_.fast) {
        readyAt_ = Now() + kTapAndReturnFrames / 60.0;
        return;
    }
    Pause(0.4, 0.9);
}

bool AutoPlayer::TapNode(const Node* node) {
    if (!IsLive(node)) {
        return false;
    }
    gestures_.Tap(Now(), CentreOf(*node));
    Pause(0.4, 0.9);
    return true;
}

bool AutoPlayer::TapAsMove(const Node* tile, const engine::PointerTarget* target,
                           std::function<void()> move) {
    if (!IsLive(tile)) {
        return false;
    }
    // A press that something on top of the tile would take (a copy still on its way back to
    // its slot) is tapped as a finger taps: it reaches what it reaches.
    const Vec2 pixel = world_.screen().WorldToPixel(CentreOf(*tile));
    if (target == nullptr || world_.input().TargetAt(pixel) != target) {
        return TapNode(tile);
    }
    releaseMove_ = std::move(move);
    Pause(0.4, 0.9);
    return true;
}

bool AutoPlayer::TapHandTile(Node& tile) {
    const MyPiece* piece = tile.GetComponent<MyPiece>();
    if (piece == nullptr) {
        return TapNode(&tile);
    }
    return TapAsMove(&tile, piece, [&world = world_, values = piece->values_] {
        if (Game* game = world.sceneRoot().GetComponentInChildren<Game>()) {
            // The end is chosen as the release chooses it, on the release's frame.
            if (const Branch end = game->hand().TapEnd(values); end != Branch::NONE) {
                game->hand().PlayTile(values, end);
            }
        }
    });
}

bool AutoPlayer::TapStockTile(Node& tile) {
    RemainingPiece* stock = tile.GetComponent<RemainingPiece>();
    if (stock == nullptr) {
        return TapNode(&tile);
    }
    return TapAsMove(&tile, tile.GetComponent<engine::Button>(),
                     [taken = stock->handle<RemainingPiece>()] {
                         if (RemainingPiece* slot = taken.get()) {
                             slot->SelectPiece();
                         }
                     });
}

void AutoPlayer::Decide() {
    Node& root = world_.sceneRoot();
    if (Game* game = root.GetComponentInChildren<Game>()) {
        DecideInGame(*game);
    } else if (world_.scenes().activeScene() == "MainMenu") {
        DecideInMenu();
    }
}

// Watch again, once a round, then back from the replay once it has been watched to its end.
// True while the replay has the player's attention.
bool AutoPlayer::WatchReplay(Game& game) {
    ReplayView* replay = game.replayView;
    if (replay == nullptr) {
        return false;
    }
    if (replay->IsOpen()) {
        if (replay->paused() && replay->shown() == replay->moves()) {
            TapNode(replay->node().FindDescendant("BackButton"));
        }
        return true;
    }
    if (!IsShown(game.endRoundWindow)) {
        return false;
    }
    if (const uint64_t round = RoundId(game.live().Saved()); watched_ != round) {
        watched_ = round;
        return TapNode(game.endRoundWindow->FindDescendant("WatchAgainButton"));
    }
    return false;
}

// A saved match is continued; otherwise a new game starts with the chosen look.
bool AutoPlayer::DecideInMenu() {
    const Node& root = world_.sceneRoot();
    return TapNode(root.FindDescendant("ContinueButton")) ||
           TapNode(root.FindDescendant(settings_.pips ? "PlayPips" : "PlayPictures"));
}

bool AutoPlayer::DecideInGame(Game& game) {
    if (game.rateWindow && IsShown(&game.rateWindow->node())) {
        // "Not now": an autoplay never opens a store page.
        return TapNode(game.rateWindow->node().FindDescendant("NoButton"));
    }
    if (Node* panel = game.matchResultPanel ? &game.matchResultPanel->node() : nullptr;
        panel != nullptr && IsLive(panel)) {
        // Every third finished match goes home, so the way through the menu is played too.
        const bool home = matchesFinished % 3 == 2;
        return TapNode(panel->FindDescendant(home ? "HomeButton" : "RestartButton"));
    }
    if (settings_.watchReplays && WatchReplay(game)) {
        return true;
    }
    if (IsShown(game.endRoundWindow)) {
        return TapNode(game.endRoundWindow->FindDescendant("ContinueButton"));
    }
    if (const std::vector<Node*> open = OpenStockTiles(game); !open.empty()) {
        return TapStockTile(
            *open[static_cast<size_t>(random_.Range(0, static_cast<int>(open.size())))]);
    }
    const std::vector<Node*> lit = LitHandTiles(game);
    if (lit.empty()) {
        return false;
    }
    Node& tile = *lit[static_cast<size_t>(random_.Range(0, static_cast<int>(lit.size())))];
    if (++actions_ % 2 == 0) {
        if (const MyPiece* piece = tile.GetComponent<MyPiece>();
            piece != nullptr && NeedsEndChoice(game.Table(), piece->values_)) {
            // A tap would only hold it up for a choice of end: it thinks again instead, as
            // long as a tap and the tile's way back to the hand take.
            Hesitate();
        } else {
            TapHandTile(tile);
        }
    } else {
        Drag(tile, game);
        Pause(0.4, 0.9);
    }
    return true;
}

// Press the tile, glide to a lit mark (either end when both are lit), hold past the tap
// time and let go over the board.
void AutoPlayer::Drag(Node& tile, Game& game) {
    const Vec2 start = CentreOf(tile);
    const bool preferLeft = random_.Range(0, 2) == 0;
    const engine::Handle<Game> handle = game.handle<Game>();
    auto target = [handle, preferLeft, start]() -> Vec2 {
        const Game* g = handle.get();
        if (!g) {
            return start;
        }
        engine::RectTransform* marks[2] = {preferLeft ? g->leftMark : g->rightMark,
                                           preferLeft ? g->rightMark : g->leftMark};
        for (engine::RectTransform* m : marks) {
            if (m && m->node().activeInHierarchy()) {
                return m->WorldPosition().xy();
            }
        }
        return g->piecesContainer ? g->piecesContainer->rect().WorldPosition().xy() : start;
    };
    const double step = settings_.fast ? 1.0 / 60 : 1.0 / 30;
    double t = Now();
    gestures_.Press(t, [start] { return start; });
    t += step * 3; // let the marks appear
    t = gestures_.Glide(t, start, target, 8, step);
    t += step * 8; // hold while the copy settles over the end
    gestures_.Release(t, target);
}

} // namespace cli
