// The deal shown, a position set by hand, and which hand tiles are enabled.
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "table/Game.h"

namespace {

template <class T> std::vector<TilePair> HandValues(const engine::Node& container) {
    std::vector<TilePair> values;
    for (int i = 0; i < container.childCount(); ++i) {
        const engine::Node& child = container.child(i);
        if (const T* tile = child.GetComponent<T>(); tile && !child.IsDestroyRequested()) {
            values.push_back(tile->values_);
        }
    }
    return values;
}

} // namespace

MyPiece& Game::CreateHandTile(engine::Node& container, const TilePair& values, bool forPlayer) {
    engine::Node& made = world().lifecycle().Instantiate(handTileTemplate, container);
    MyPiece& tile = *made.GetComponent<MyPiece>();
    tile.Initialize(values, forPlayer ? &draggingPieceContainer->rect() : nullptr, forPlayer);
    if (forPlayer) {
        tile.onPress = [this](MyPiece&) {
            return PressHandTile();
        };
        tile.onRelease = [this](MyPiece& released, bool tap) {
            ReleaseHandTile(released, tap);
        };
    }
    return tile;
}

void Game::AddOpponentTile(const TilePair& values) {
    engine::Node& made =
        world().lifecycle().Instantiate(opponentTileTemplate, *opponentsPiecesContainer);
    made.GetComponent<OponentsPiece>()->Initialize(values);
    CreateHandTile(*opponentsEndPiecesContainer, values, false);
}

void Game::ShowDeal() {
    const RoundState& r = match_.round();
    for (const TilePair& tile : r.hands[0]) {
        CreateHandTile(*myPiecesContainer, tile, true);
    }
    for (const TilePair& tile : r.hands[1]) {
        AddOpponentTile(tile);
    }
    remainingPieces_.clear();
    for (std::size_t i = 0; i < r.stock.size(); ++i) {
        AddStockTile(r.stock[i].tile, static_cast<int>(i));
    }
}

void Game::ClearNow(engine::Node& container) {
    while (container.childCount() > 0) {
        world().lifecycle().DestroyImmediate(container.child(container.childCount() - 1));
    }
}

void Game::Arrange(const RoundState& round) {
    SavedMatch arranged = match_.Saved(musicTrack_);
    arranged.round = round;
    arranged.rivalLacking.clear(); // the opponent has seen nothing of a position set by hand
    match_ = Match::Resume(arranged);
}

void Game::GiveTurn(Player side) {
    if (match_.turn() != side) {
        RoundState r = match_.round();
        r.turn = side;
        Arrange(r);
    }
}

void Game::SetStanding(int32_t round, const std::array<int32_t, 2>& totals) {
    RoundState r = match_.round();
    r.round = round;
    r.totals = totals;
    Arrange(r);
}

void Game::ReplaceHand(Player side, const std::vector<TilePair>& tiles) {
    RoundState r = match_.round();
    r.hands[SideIndex(side)] = tiles;
    Arrange(r);
    if (side == Player::PLAYER) {
        ClearNow(*myPiecesContainer);
        for (const TilePair& t : tiles) {
            CreateHandTile(*myPiecesContainer, t, true);
        }
        return;
    }
    ClearNow(*opponentsPiecesContainer);
    ClearNow(*opponentsEndPiecesContainer);
    for (const TilePair& t : tiles) {
        AddOpponentTile(t);
    }
}

void Game::ReplaceStock(const std::vector<TilePair>& tiles) {
    ClearNow(*remainingPieceContainer);
    remainingPieces_.clear();
    RoundState r = match_.round();
    r.stock.clear();
    for (const TilePair& t : tiles) {
        AddStockTile(t, static_cast<int>(r.stock.size()));
        r.stock.push_back({t, false});
    }
    Arrange(r);
}

RemainingPiece& Game::AddStockTile(const TilePair& values, int slot) {
    engine::Node& made =
        world().lifecycle().Instantiate(stockTileTemplate, *remainingPieceContainer);
    RemainingPiece& tile = made.GetComponent<RemainingPiece>()->Initialize(
        values, [this, slot](const TilePair&) { PlayerTakeNewPiece(slot); });
    remainingPieces_.push_back(&tile);
    return tile;
}

std::vector<TilePair> Game::PlayerHandValues() const {
    return HandValues<MyPiece>(*myPiecesContainer);
}

std::vector<TilePair> Game::OpponentHandValues() const {
    return HandValues<OponentsPiece>(*opponentsPiecesContainer);
}

void Game::SetPiecesStatus(bool showAll) {
    const Ends& ends = match_.round().ends;
    for (int i = 0; i < myPiecesContainer->childCount(); ++i) {
        MyPiece* tile = myPiecesContainer->child(i).GetComponent<MyPiece>();
        if (!tile) {
            continue;
        }
        tile->SetEnabled(showAll || WhereFits(ends, tile->values_) != Branch::NONE);
    }
}
