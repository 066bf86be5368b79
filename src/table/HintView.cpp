#include "table/HintView.h"
#include "audio/AudioManager.h"
#include "board/MyPiece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "engine/PauseGroup.h"
#include "round/Hint.h"
#include "table/Game.h"
#include "ui/HowToPlayGame.h"
#include "ui/OptionsWindow.h"
#include <algorithm>
#include <string>

namespace {

bool HowToPlayShown(const Game& g) {
    const OptionsWindow* options = g.optionsWindow;
    const engine::Component* pages = options != nullptr ? options->howToPlayWindow : nullptr;
    return pages != nullptr && pages->node().activeInHierarchy();
}

bool StockOpenForPlayer(const Game& g) {
    const RemainingPiecesWindow* window = g.remainingPiecesWindow;
    return window != nullptr && window->node().activeSelf() && window->CG != nullptr &&
           window->CG->alpha >= 1 && window->CG->interactable;
}

// The hand tile showing `tile`, among those still in the hand.
engine::Node* HandTileOf(const Game& g, const TilePair& tile) {
    for (int i = 0; i < g.myPiecesContainer->childCount(); ++i) {
        engine::Node& child = g.myPiecesContainer->child(i);
        const MyPiece* piece = child.GetComponent<MyPiece>();
        if (piece != nullptr && !child.IsDestroyRequested() && piece->values_ == tile) {
            return &child;
        }
    }
    return nullptr;
}

const char* EndName(Branch end) {
    switch (end) {
    case Branch::LEFT:
        return "left";
    case Branch::RIGHT:
        return "right";
    default:
        return "first";
    }
}

// How far the round has gone, as the table shows it.
std::vector<int> Standing(const Game& g) {
    const RoundState& r = g.match().round();
    return {r.round,
            r.totals[0],
            r.totals[1],
            static_cast<int>(r.board.size()),
            HandSize(r, Player::PLAYER),
            StockLeft(r),
            static_cast<int>(g.match().due())};
}

} // namespace

bool HintView::Offered() const {
    const Game* g = game.get();
    return g != nullptr && MoveOpen() && !HowToPlayShown(*g) &&
           (g->pauseGroup == nullptr || !g->pauseGroup->paused());
}

// The player's move is to make, and none is started: the hand is live, or the stock open.
bool HintView::MoveOpen() const {
    const Game* g = game.get();
    if (g == nullptr || g->myPiecesContainer == nullptr) {
        return false;
    }
    const Match& m = g->match();
    if (m.roundOver() || m.turn() != Player::PLAYER || g->TileInFlight()) {
        return false;
    }
    switch (m.due()) {
    case Due::PLAY:
        return g->isInteractable() && !g->isDragging && g->hand().LiftedTile() == nullptr;
    case Due::DRAW:
        return StockOpenForPlayer(*g);
    case Due::PASS:
    case Due::NOTHING:
        break;
    }
    return false;
}

bool HintView::Ask() {
    if (!Offered()) {
        return false;
    }
    Clear();
    Game& g = *game.get();
    const std::optional<MatchMove> hint = HintFor(g.match());
    if (!hint) {
        return false;
    }
    std::vector<engine::Node*> tiles;
    if (const auto* play = std::get_if<Play>(&*hint)) {
        const auto& hand = g.match().round().hands[SideIndex(Player::PLAYER)];
        const TilePair& values = hand.at(static_cast<std::size_t>(play->handIndex));
        if (engine::Node* tile = HandTileOf(g, values)) {
            tiles.push_back(tile);
        }
        g.world().Log("hint shown: hand place " + std::to_string(play->handIndex) + ", tile " +
                      std::to_string(values[0]) + "-" + std::to_string(values[1]) + ", end " +
                      EndName(play->end));
        if (play->end == Branch::LEFT || play->end == Branch::RIGHT) {
            g.board().SetMark(play->end, markColor);
        }
    } else if (std::holds_alternative<Draw>(*hint)) {
        g.world().Log("hint shown: the draw");
        const auto& stock = g.match().round().stock;
        for (std::size_t i = 0; i < stock.size() && i < g.remainingPieces_.size(); ++i) {
            if (!stock[i].drawn) {
                tiles.push_back(&g.remainingPieces_[i]->node());
            }
        }
    }
    for (engine::Node* tile : tiles) {
        const float y = tile->rect().anchoredPosition.y;
        raised_.push_back({tile->handle(), y, y});
    }
    shown_ = hint;
    standing_ = Standing(g);
    routine_ = StartRoutine(CR_Show(++serial_));
    if (onShown) {
        onShown();
    }
    return true;
}

bool HintView::OnKey(const engine::KeyEvent& key) {
    if (key.key != engine::Key::H || key.repeat || !Offered()) {
        return false;
    }
    PlayButtonClick(); // as the bulb's press sounds
    Ask();
    return true;
}

void HintView::Update() {
    if (shown_) {
        RaiseBy(height_); // in the updates too, so what follows a tile this frame (the keys'
                          // focus ring) finds it risen
    }
    if (buttonCG != nullptr) {
        const bool offered = Offered();
        buttonCG->alpha = offered ? 1.0f : dimAlpha;
        buttonCG->SetLive(offered);
    }
}

std::vector<const engine::Node*> HintView::RaisedTiles() const {
    std::vector<const engine::Node*> nodes;
    for (const Raised& r : raised_) {
        if (const engine::Node* n = r.node.get()) {
            nodes.push_back(n);
        }
    }
    return nodes;
}

// The hint holds while the table stands as it did when asked and the player has not started a
// move (a press on a tile, a drag, a key's play, a tap in the stock).
bool HintView::StillStanding() const {
    const Game* g = game.get();
    if (g == nullptr || !shown_) {
        return false;
    }
    return Standing(*g) == standing_ &&
           MoveOpen(); // a pause keeps it, on a clock that stands still
}

// Layouts place their tiles again each frame before the routines run: the rise goes on top of
// where the layout has put each tile this frame.
void HintView::RaiseBy(float height) {
    for (Raised& r : raised_) {
        engine::Node* n = r.node.get();
        if (n == nullptr) {
            continue;
        }
        engine::Vec2& at = n->rect().anchoredPosition;
        if (at.y != r.written) {
            r.base = at.y;
        }
        at.y = r.base + height;
        r.written = at.y;
    }
}

// The rise, the hold and the fall, on the table's clock: it stands still while the game is
// paused, though the bulb's own group goes on (so the bulb dims under the windows too).
engine::Routine HintView::CR_Show(int serial) {
    const engine::Curve ease = engine::Curve::EaseOut();
    const double start = game.get()->time();
    while (serial == serial_ && StillStanding()) {
        const auto t = static_cast<float>(game.get()->time() - start);
        if (t >= showSeconds) {
            break;
        }
        const float part = std::min({t / riseSeconds, (showSeconds - t) / riseSeconds, 1.0f});
        height_ = lift * ease.Evaluate(part);
        RaiseBy(height_);
        co_await engine::NextFrame{};
    }
    if (serial == serial_) {
        routine_ = -1; // it ends here: nothing to stop
        Clear();
    }
}

void HintView::Clear() {
    if (routine_ >= 0) {
        StopRoutine(std::exchange(routine_, -1));
    }
    Game* g = game.get();
    const auto* play = shown_ ? std::get_if<Play>(&*shown_) : nullptr;
    engine::RectTransform* mark = play == nullptr || g == nullptr ? nullptr
                                  : play->end == Branch::LEFT     ? g->leftMark
                                  : play->end == Branch::RIGHT    ? g->rightMark
                                                                  : nullptr;
    // A tile held up for a choice of end has lit its own marks; a dragged one lights the ends
    // it fits, so its marks are made again at once.
    if (mark != nullptr && g->hand().LiftedTile() == nullptr) {
        mark->node().SetActive(false);
        if (g->isDragging) {
            g->hand().TrackDrag();
        }
    }
    for (Raised& r : raised_) {
        if (engine::Node* n = r.node.get();
            n != nullptr && n->rect().anchoredPosition.y == r.written) {
            n->rect().anchoredPosition.y = r.base;
        }
    }
    raised_.clear();
    height_ = 0;
    shown_.reset();
    standing_.clear();
}
