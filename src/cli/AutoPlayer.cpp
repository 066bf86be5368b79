#include "cli/AutoPlayer.h"
#include "board/MatchResultPanel.h"
#include "board/RemainingPiecesWindow.h"
#include "round/Game.h"
#include "ui/RateWindow.h"

namespace cli {

using engine::Node;
using engine::PointerEvent;
using engine::Vec2;

namespace {

bool Shown(const Node* n) {
    return n && n->activeInHierarchy() && !n->IsDestroyRequested();
}

// A node a person can use now: shown, fully faded in, and not under an inert group.
bool Live(const Node* n) {
    if (!Shown(n)) {
        return false;
    }
    for (const Node* p = n; p; p = p->parent()) {
        if (const auto* g = p->GetComponent<engine::FadeGroup>();
            g && (g->alpha < 0.99f || !g->interactable || !g->blocksRaycasts)) {
            return false;
        }
    }
    return true;
}

Vec2 Centre(const Node& n) {
    return n.rect().WorldPosition().xy();
}

} // namespace

AutoPlayer::AutoPlayer(engine::World& world, Settings settings)
    : world_(world), settings_(settings), random_(settings.seed) {}

void AutoPlayer::Step(std::vector<PointerEvent>& out) {
    if (gestures_.empty() && Now() >= readyAt_) {
        Decide();
    }
    // One pointer event per frame at most, like a real touch stream.
    if (!gestures_.empty() && Now() >= gestures_.front().at) {
        const Gesture g = gestures_.front();
        gestures_.pop_front();
        out.push_back({g.type, world_.WorldToPixel(g.where())});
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

void AutoPlayer::Tap(Vec2 w) {
    const double t = Now();
    gestures_.push_back({t, PointerEvent::Type::Down, [w] {
                             return w;
                         }});
    gestures_.push_back({t, PointerEvent::Type::Up, [w] {
                             return w;
                         }});
}

bool AutoPlayer::TapNode(const Node* node) {
    if (!Live(node)) {
        return false;
    }
    Tap(Centre(*node));
    Pause(0.4, 0.9);
    return true;
}

void AutoPlayer::Decide() {
    Node& root = world_.sceneRoot();
    if (Game* game = root.GetComponentInChildren<Game>()) {
        DecideInGame(*game);
    } else if (world_.activeScene() == "MainMenu") {
        DecideInMenu();
    }
}

bool AutoPlayer::DecideInMenu() {
    return TapNode(world_.sceneRoot().FindDescendant(settings_.pips ? "PlayPips" : "PlayPictures"));
}

bool AutoPlayer::DecideInGame(Game& game) {
    if (game.rateWindow && Shown(&game.rateWindow->node())) {
        // "Not now": an autoplay never opens a store page.
        return TapNode(game.rateWindow->node().FindDescendant("NoButton"));
    }
    if (Node* panel = game.matchResultPanel ? &game.matchResultPanel->node() : nullptr;
        Live(panel)) {
        // Every third finished match goes home, so the way through the menu is played too.
        const bool home = matchesFinished % 3 == 2;
        return TapNode(panel->FindDescendant(home ? "HomeButton" : "RestartButton"));
    }
    if (Shown(game.endRoundWindow)) {
        return TapNode(game.endRoundWindow->FindDescendant("ContinueButton"));
    }
    if (game.remainingPiecesWindow && Live(&game.remainingPiecesWindow->node())) {
        std::vector<Node*> open;
        for (int i = 0; i < game.remainingPieceContainer->childCount(); ++i) {
            Node& tile = game.remainingPieceContainer->child(i);
            if (Live(&tile)) {
                open.push_back(&tile);
            }
        }
        return !open.empty() &&
               TapNode(open[static_cast<size_t>(random_.Range(0, static_cast<int>(open.size())))]);
    }
    if (!game.isInteractable() || game.isDragging || !Live(game.myPiecesContainer)) {
        return false;
    }
    std::vector<Node*> lit;
    for (int i = 0; i < game.myPiecesContainer->childCount(); ++i) {
        Node& tile = game.myPiecesContainer->child(i);
        if (Live(&tile)) {
            lit.push_back(&tile);
        }
    }
    if (lit.empty()) {
        return false;
    }
    Node& tile = *lit[static_cast<size_t>(random_.Range(0, static_cast<int>(lit.size())))];
    if (++actions_ % 2 == 0) {
        TapNode(&tile);
    } else {
        Drag(tile, game);
        Pause(0.4, 0.9);
    }
    return true;
}

// Press the tile, glide to a lit mark (either end when both are lit), hold past the tap
// time and let go over the board.
void AutoPlayer::Drag(Node& tile, Game& game) {
    const Vec2 start = Centre(tile);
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
    gestures_.push_back({t, PointerEvent::Type::Down, [start] {
                             return start;
                         }});
    t += step * 3; // let the marks appear
    for (int i = 1; i <= 8; ++i, t += step) {
        const float k = static_cast<float>(i) / 8.0f;
        gestures_.push_back({t, PointerEvent::Type::Move, [start, target, k] {
                                 const Vec2 end = target();
                                 return start + (end - start) * k;
                             }});
    }
    t += step * 8; // hold while the copy settles over the end
    gestures_.push_back({t, PointerEvent::Type::Up, target});
}

} // namespace cli
