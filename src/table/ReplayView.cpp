/*
 * Plays a recorded round back by rebuilding the whole picture for a given number of moves. Show
 * does this from the record each time, so stepping, playing on and starting over take the same
 * path, and tiles are reused by index rather than made anew. Open sets the record and its move
 * count, on which the other methods depend. Timed play is a routine that holds the serial it began
 * with; pausing, resuming or closing raises serial_, and a routine with an old number ends at its
 * next check.
 */
#include "table/ReplayView.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "round/BoardLayout.h"
#include "table/Game.h"
#include <algorithm>

namespace {

constexpr const char* kTileTag = "Piece"; // what the board's fitter measures
constexpr const char* kSpareTag = "Spare";

// Tiles that have been switched off are in the list too, in child order, which is what lets TileAt
// and Spare count by the same index.
std::vector<Piece*> TilesIn(engine::Node& container) {
    std::vector<Piece*> tiles;
    for (int i = 0; i < container.childCount(); ++i) {
        if (Piece* tile = container.child(i).GetComponent<Piece>()) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

// The mark's offset from a tile towards the end it went on, and the mark's turn.
engine::Vec3 Outward(BranchDirection d, float by) {
    switch (d) {
    case BranchDirection::LEFT:
        return {-by, 0, 0};
    case BranchDirection::UP:
        return {0, by, 0};
    case BranchDirection::RIGHT:
        return {by, 0, 0};
    case BranchDirection::DOWN:
        return {0, -by, 0};
    }
    return {};
}

} // namespace

void ReplayView::Offer(const RoundRecord& record) {
    if (watchButton != nullptr) {
        watchButton->SetActive(record.dealt && !record.moves.empty());
    }
}

void ReplayView::Open(const RoundRecord& record) {
    record_ = record;
    total_ = ReplayableMoves(record_);
    node().SetActive(true);
    world().Log("watching the round again: " + std::to_string(total_) + " moves");
    Show(0);
    SetPaused(false);
}

bool ReplayView::IsOpen() const {
    return node().activeInHierarchy();
}

void ReplayView::PressBack() {
    // Ends a routine still waiting for its next move, which would otherwise go on showing moves in
    // the closed view.
    ++serial_;
    node().SetActive(false);
}

void ReplayView::PressPause() {
    if (!paused_) {
        SetPaused(true);
        return;
    }
    if (shown_ >= total_) {
        Show(0); // watched to the end: from the deal again
    }
    SetPaused(false);
}

void ReplayView::PressStep() {
    SetPaused(true);
    if (shown_ < total_) {
        Show(shown_ + 1);
    }
}

bool ReplayView::OnKey(const engine::KeyEvent& key) {
    // A held key counts once; its repeats, like all keys while the view is closed, are reported as
    // not used.
    if (!IsOpen() || key.repeat) {
        return false;
    }
    switch (key.key) {
    case engine::Key::Space:
        PressPause();
        return true;
    case engine::Key::Right:
        PressStep();
        return true;
    case engine::Key::Escape:
        PressBack();
        return true;
    default:
        return false;
    }
}

void ReplayView::SetPaused(bool paused) {
    paused_ = paused;
    // Raised on pausing as well as on playing, so at most one routine matches it and two quick
    // presses can't double the pace.
    ++serial_;
    if (!paused_) {
        StartRoutine(CR_Play(serial_));
    }
    if (pauseIcon != nullptr) {
        pauseIcon->sprite = !paused_ ? pauseSprite : shown_ >= total_ ? againSprite : playSprite;
    }
}

engine::Routine ReplayView::CR_Play(int serial) {
    while (serial == serial_ && shown_ < total_) {
        co_await engine::Seconds{secondsPerMove};
        // The number may have changed during the wait, and this move must then not be shown.
        if (serial != serial_) {
            co_return;
        }
        Show(shown_ + 1);
    }
    if (serial == serial_) {
        world().Log("the replay has reached the round's end");
        SetPaused(true); // the end: the button offers the round from its deal again
    }
}

void ReplayView::Show(std::size_t moves) {
    shown_ = std::min(moves, total_);
    const RoundState s = ReplayRound(record_, shown_);
    const std::vector<TileSpot> spots = LayOut(s.board);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        Piece& tile = TileAt(*board, static_cast<int>(i));
        tile.Initialize(s.board[i].tile);
        tile.SetAlpha(1);
        tile.orientation_ = spots[i].orientation;
        tile.direction_ = spots[i].direction;
        tile.RT->rotation = spots[i].place.rotation;
        tile.rect().SetLocalPosition({spots[i].place.x, spots[i].place.y, 0});
        tile.node().SetTag(kTileTag);
    }
    Spare(*board, static_cast<int>(spots.size()));
    for (auto [row, side] : {std::pair{rivalRow, Player::IA}, {playerRow, Player::PLAYER}}) {
        const auto& hand = s.hands[SideIndex(side)];
        LayRow(*row, hand, std::vector<bool>(hand.size(), true));
    }
    std::vector<TilePair> stock;
    std::vector<bool> undrawn;
    for (const StockTile& slot : s.stock) {
        stock.push_back(slot.tile);
        // A drawn stock tile keeps its place in the row but is hidden, so the others don't shift
        // as the stock goes down.
        undrawn.push_back(!slot.drawn);
    }
    LayRow(*stockRow, stock, undrawn);
    for (engine::Node* mark : {rivalChoice, rivalEnd, rivalDrawn, rivalPassed}) {
        if (mark != nullptr) {
            mark->SetActive(false);
        }
    }
    if (shown_ > 0) {
        // Needs total_ to be no more than the number of recorded moves, as shown_ - 1 indexes
        // them.
        ShowRivalChoice(record_.moves[shown_ - 1], s);
    }
    if (counter != nullptr) {
        counter->SetText(std::to_string(shown_) + " / " + std::to_string(total_));
    }
}

void ReplayView::ShowRivalChoice(const RecordedMove& move, const RoundState& after) {
    if (move.side != Player::IA) {
        return;
    }
    if (std::holds_alternative<Play>(move.move) && rivalChoice && rivalEnd) {
        const std::vector<TileSpot> spots = LayOut(after.board);
        // The state is the one after the move, so the tile just laid is the last on the board.
        const TileSpot& spot = spots.back();
        rivalChoice->rect().SetLocalPosition({spot.place.x, spot.place.y, 0});
        rivalChoice->rect().rotation = spot.place.rotation;
        rivalChoice->SetActive(true);
        if (after.board.size() > 1) {
            const bool across =
                spot.direction == BranchDirection::UP || spot.direction == BranchDirection::DOWN;
            const bool lying = spot.orientation == DominoPieceOrientation::HORIZONTAL;
            // Tiles are 100 by 200, so from the centre the edge is 100 away along the tile and 50
            // across it, and the mark sits 30 beyond: a horizontal tile going left gets 130, a
            // horizontal one going up gets 80.
            const float reach = lying != across ? 130.0f : 80.0f;
            const engine::Vec3 at{spot.place.x, spot.place.y, 0};
            rivalEnd->rect().SetLocalPosition(at + Outward(spot.direction, reach));
            rivalEnd->rect().rotation = across ? 90.0f : 0.0f;
            rivalEnd->SetActive(true);
        }
    } else if (std::holds_alternative<Draw>(move.move) && rivalDrawn) {
        const std::vector<Piece*> tiles = TilesIn(*rivalRow);
        // The hand's size, not the row's, finds the drawn tile, as the row may also hold spares:
        // with 8 in hand it is tiles[7].
        const auto drawn = after.hands[SideIndex(Player::IA)].size();
        if (drawn > 0 && drawn <= tiles.size()) {
            const engine::RectTransform& at = tiles[drawn - 1]->rect();
            rivalDrawn->rect().SetLocalPosition(at.LocalPosition());
            rivalDrawn->rect().scale = at.scale;
            rivalDrawn->SetActive(true);
        }
    } else if (std::holds_alternative<Pass>(move.move) && rivalPassed) {
        rivalPassed->SetActive(true);
    }
}

Piece& ReplayView::TileAt(engine::Node& container, int index) {
    std::vector<Piece*> tiles = TilesIn(container);
    while (static_cast<int>(tiles.size()) <= index) {
        engine::Node& made = world().lifecycle().Instantiate(game->boardTileTemplate, container);
        tiles.push_back(made.GetComponent<Piece>());
    }
    Piece& tile = *tiles[static_cast<std::size_t>(index)];
    tile.node().SetActive(true);
    return tile;
}

// Tiles are put aside, not destroyed, so TileAt can use them again; the other tag keeps them out
// of the fitter's measure and of BoardTiles.
void ReplayView::Spare(engine::Node& container, int from) {
    const std::vector<Piece*> tiles = TilesIn(container);
    for (std::size_t i = static_cast<std::size_t>(from); i < tiles.size(); ++i) {
        tiles[i]->node().SetTag(kSpareTag);
        tiles[i]->node().SetActive(false);
    }
}

void ReplayView::LayRow(engine::Node& row, const std::vector<TilePair>& tiles,
                        const std::vector<bool>& shown) {
    const engine::Vec2 size = row.rect().Size();
    const auto n = static_cast<float>(tiles.size());
    const float wide = n * 100 + std::max(0.0f, n - 1) * rowGap;
    // Seven tiles with a gap of 10 are 760 wide. In a row 1000 by 150 the height allows 0.75 and
    // the width about 1.3, so the scale is 0.75, and the centres run from -247.5 to 247.5 in steps
    // of 82.5. An empty list skips the division by its zero width and only puts the row's old
    // tiles aside.
    const float scale = std::min({size.y / 200, rowTileHeight / 200, wide > 0 ? size.x / wide : 1});
    float x = -0.5f * wide * scale + 50 * scale;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Piece& tile = TileAt(row, static_cast<int>(i));
        tile.Initialize(tiles[i]);
        tile.SetAlpha(1);
        tile.RT->rotation = 0;
        tile.rect().SetUniformScale(scale);
        tile.rect().SetLocalPosition({x, 0, 0});
        tile.node().SetTag(kTileTag);
        tile.node().SetActive(shown[i]);
        x += (100 + rowGap) * scale;
    }
    Spare(row, static_cast<int>(tiles.size()));
}

std::vector<const Piece*> ReplayView::BoardTiles() const {
    std::vector<const Piece*> out;
    for (const Piece* tile : TilesIn(*board)) {
        if (tile->node().activeSelf() && tile->node().tag() == kTileTag) {
            out.push_back(tile);
        }
    }
    return out;
}
