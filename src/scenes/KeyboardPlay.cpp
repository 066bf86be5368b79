#include "scenes/KeyboardPlay.h"
#include "board/MyPiece.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "scenes/PlayerView.h"
#include "table/Game.h"
#include "ui/FocusRing.h"
#include "ui/KeyboardNavigator.h"
#include <algorithm>

using engine::Key;
using engine::Node;
using engine::Vec2;

namespace {

bool Confirms(Key key) {
    return key == Key::Enter || key == Key::Space;
}

} // namespace

Node* KeyboardPlay::FocusedTile() {
    const Game* round = game.get();
    if (round == nullptr) {
        return nullptr;
    }
    const std::vector<Node*> lit = LitHandTiles(*round);
    if (lit.empty()) {
        return nullptr;
    }
    Node* focus = focus_.get();
    const auto at = std::find(lit.begin(), lit.end(), focus);
    if (at == lit.end()) {
        // Played, or dimmed this turn: the tile now in its place takes the focus.
        focusIndex_ = std::clamp(focusIndex_, 0, static_cast<int>(lit.size()) - 1);
        focus = lit[static_cast<size_t>(focusIndex_)];
        focus_ = focus->handle();
    } else {
        focusIndex_ = static_cast<int>(at - lit.begin());
    }
    return focus;
}

bool KeyboardPlay::OnKey(const engine::KeyEvent& key) {
    if (choosing_) {
        KeyWhileHolding(key);
        return true;
    }
    if (!gestures_.Idle()) {
        return true; // a tap or a drop is on its way; nothing else starts meanwhile
    }
    const Game* round = game.get();
    if (const MyPiece* held = round != nullptr ? round->hand().LiftedTile() : nullptr) {
        // A tile a tap held up: Escape puts it back with a tap beside it, as a finger would.
        if (key.key == Key::Escape && !key.repeat) {
            gestures_.Tap(world().time(), ui::CentreOf(held->node()));
        }
        return true;
    }
    const ui::FocusRing* shownRing = ring.get();
    const bool shown = shownRing != nullptr && shownRing->Visible();
    Node* tile = FocusedTile();
    if (tile == nullptr || round == nullptr) {
        return false;
    }
    if (key.key == Key::Left || key.key == Key::Right) {
        if (shown) { // the first press only shows where the focus is
            const std::vector<Node*> lit = LitHandTiles(*round);
            const int count = static_cast<int>(lit.size());
            focusIndex_ = (focusIndex_ + (key.key == Key::Left ? count - 1 : 1)) % count;
            focus_ = lit[static_cast<size_t>(focusIndex_)]->handle(); // round at either end
        }
        return true;
    }
    if (Confirms(key.key) && !key.repeat) {
        if (shown) { // never a tile the player has not seen marked
            Play(*game.get(), *tile);
        }
        return true;
    }
    return false;
}

void KeyboardPlay::KeyWhileHolding(const engine::KeyEvent& key) {
    if (Confirms(key.key) && !key.repeat) {
        LetGo();
    } else if (key.key == Key::Escape && !key.repeat) {
        PutBack();
    } else {
        ChooseToward(key.key);
    }
}

// A tile with one place (or the first tile alone, on either end) is played as a tap plays it;
// a tile that fits both ends with a choice between them is held over an end until the player
// says which.
void KeyboardPlay::Play(Game& round, Node& tile) {
    const MyPiece* piece = tile.GetComponent<MyPiece>();
    const PieceStructure& board = round.pieceStructure;
    const double now = world().time();
    slot_ = ui::CentreOf(tile);
    const bool choice = piece != nullptr && board.WherePlace(piece->values_) == Branch::BOTH &&
                        !(board.branches[0].empty() && board.branches[1].empty());
    if (!choice) {
        if (piece != nullptr) {
            round.hand().PlayTile(piece->values_, round.hand().TapEnd(piece->values_));
        }
        return;
    }
    gestures_.Press(now, [slot = slot_] { return slot; });
    choosing_ = true;
    const Vec2 left = EndPoint(Branch::LEFT), right = EndPoint(Branch::RIGHT);
    end_ = left.x <= right.x ? Branch::LEFT : Branch::RIGHT; // the end on the left first
    gestures_.Glide(
        now + stepSeconds * 2, slot_, [this] { return EndPoint(end_); }, glideSteps, stepSeconds);
}

Vec2 KeyboardPlay::EndPoint(Branch end) const {
    const Game* round = game.get();
    const Piece* tile =
        round != nullptr ? round->pieceStructure.EndTile(end == Branch::LEFT ? 0 : 1) : nullptr;
    return tile != nullptr ? tile->rect().WorldPosition().xy() : slot_;
}

Vec2 KeyboardPlay::PointerPoint() const {
    return world().screen().PixelToWorld(world().input().pointer().pixel);
}

void KeyboardPlay::ChooseToward(Key key) {
    const Vec2 left = EndPoint(Branch::LEFT), right = EndPoint(Branch::RIGHT);
    const Vec2 d = right - left; // from the LEFT end to the RIGHT one
    float along = 0;
    if (key == Key::Left || key == Key::Right) {
        along = key == Key::Right ? d.x : -d.x;
    } else if (key == Key::Up || key == Key::Down) {
        along = key == Key::Up ? d.y : -d.y;
    } else {
        return;
    }
    const Branch end = along > 0.5f ? Branch::RIGHT : along < -0.5f ? Branch::LEFT : end_;
    if (end == end_) {
        return;
    }
    end_ = end;
    // A glide on its way reads the end as it goes and turns to the new one by itself.
    if (gestures_.Idle()) {
        gestures_.Glide(
            world().time(), PointerPoint(), [this] { return EndPoint(end_); }, glideSteps,
            stepSeconds);
    }
}

// The drop goes to the end nearer to the tile; it rests over the chosen end first.
void KeyboardPlay::LetGo() {
    const double at = gestures_.End(world().time());
    auto end = [this] {
        return EndPoint(end_);
    };
    gestures_.Move(at, end);
    gestures_.Release(at + stepSeconds * settleSteps, end);
    choosing_ = false;
}

// Let go over the hand, below the board's line: the tile goes back to its place.
void KeyboardPlay::PutBack() {
    const Vec2 slot = slot_;
    const double at = gestures_.Glide(
        gestures_.End(world().time()), EndPoint(end_), [slot] { return slot; }, glideSteps,
        stepSeconds);
    gestures_.Release(at, [slot] { return slot; });
    choosing_ = false;
}

void KeyboardPlay::Update() {
    if (const auto event = gestures_.Next(world(), world().time())) {
        world().input().QueuePointer(*event);
    }
    const Game* round = game.get();
    if (choosing_ && gestures_.Idle() && (round == nullptr || !round->isDragging)) {
        choosing_ = false; // the held tile was let go some other way (a touch)
    }
    ui::FocusRing* shown = ring.get();
    ui::KeyboardNavigator* keys = navigator.get();
    const ui::FocusScope* layer = table.get();
    if (choosing_ || !world().input().keysInUse() || shown == nullptr || keys == nullptr ||
        layer == nullptr || keys->TopOpen() != layer) {
        return;
    }
    if (Node* tile = FocusedTile()) {
        shown->Show(*tile);
    }
}
