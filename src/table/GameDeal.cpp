// The tile set, the shuffle, the deal, who opens and which hand tiles are enabled.
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "table/Game.h"
#include "round/Shuffle.h"

namespace {

template <class T> std::vector<TilePair> HandValues(const engine::Node& container) {
    std::vector<TilePair> values;
    for (int i = 0; i < container.childCount(); ++i) {
        const engine::Node& child = container.child(i);
        // A tile that was asked to go is still a child for a while, as a hand tile is just after
        // being played, so it is left out here.
        if (const T* tile = child.GetComponent<T>(); tile && !child.IsDestroyRequested()) {
            values.push_back(tile->values_);
        }
    }
    return values;
}

} // namespace

void Game::GenerateAllPieces() {
    SetLastAction("GenerateAllPieces()");
    allPieces.clear();
    for (int32_t a = 0; a <= 6; ++a) {
        // Starting at `a` gives each tile once, smaller number first: a = 5 adds {5, 5} and {5,
        // 6}. The whole set is 7 + 6 + ... + 1 = 28 tiles.
        for (int32_t b = a; b <= 6; ++b) {
            allPieces.push_back({a, b});
        }
    }
}

void Game::GenerateFakePieces() {
    // The same 28 tiles in a fixed order, which makes the deal repeatable as long as no shuffle
    // follows.
    allPieces = {{3, 6}, {1, 1}, {1, 3}, {0, 3}, {3, 5}, {1, 6}, {1, 4}, {2, 4}, {1, 2}, {2, 5},
                 {2, 3}, {0, 4}, {4, 6}, {1, 5}, {2, 2}, {0, 0}, {0, 6}, {3, 4}, {3, 3}, {4, 5},
                 {2, 6}, {6, 6}, {4, 4}, {0, 2}, {5, 5}, {0, 5}, {5, 6}, {0, 1}};
}

void Game::RandomizeAllPieces() {
    SetLastAction("RandomizeAllPieces()");
    ByteShuffle(allPieces, world().strongRandom());
}

MyPiece& Game::CreateHandTile(engine::Node& container, const TilePair& values, bool forPlayer) {
    engine::Node& made = world().lifecycle().Instantiate(handTileTemplate, container);
    MyPiece& tile = *made.GetComponent<MyPiece>();
    // Only the player's tiles get a drag container and the press and release handlers. The others
    // just show their values.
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

// Makes two nodes for one tile, one in the container used during play and one in the container for
// the round's end. Both must be filled and cleared together to keep showing the same hand.
void Game::AddOpponentTile(const TilePair& values) {
    engine::Node& made =
        world().lifecycle().Instantiate(opponentTileTemplate, *opponentsPiecesContainer);
    made.GetComponent<OponentsPiece>()->Initialize(values);
    CreateHandTile(*opponentsEndPiecesContainer, values, false);
}

void Game::DealPieces() {
    // The state is dealt first, and the nodes and counts are then built from it, so the scene
    // follows the state's order.
    Deal(state_, allPieces);
    for (const TilePair& tile : state_.hands[0]) {
        CreateHandTile(*myPiecesContainer, tile, true);
    }
    myPiecesAmount = HandSize(state_, Player::PLAYER);
    for (const TilePair& tile : state_.hands[1]) {
        AddOpponentTile(tile);
    }
    opponentsPiecesAmount = HandSize(state_, Player::IA);
    remainingPieces_.clear();
    for (const StockTile& slot : state_.stock) {
        AddStockTile(slot.tile);
    }
    remainingPieceAmount = StockLeft(state_);
}

void Game::ClearNow(engine::Node& container) {
    // Needs DestroyImmediate: with a delayed Destroy the child count would not drop and the loop
    // would never end.
    while (container.childCount() > 0) {
        world().lifecycle().DestroyImmediate(container.child(container.childCount() - 1));
    }
}

void Game::ReplaceHand(Player side, const std::vector<TilePair>& tiles) {
    // State, nodes and count are replaced together, since each is read separately elsewhere.
    state_.hands[SideIndex(side)] = tiles;
    if (side == Player::PLAYER) {
        ClearNow(*myPiecesContainer);
        for (const TilePair& t : tiles) {
            CreateHandTile(*myPiecesContainer, t, true);
        }
        myPiecesAmount = static_cast<int32_t>(tiles.size());
        return;
    }
    ClearNow(*opponentsPiecesContainer);
    ClearNow(*opponentsEndPiecesContainer);
    for (const TilePair& t : tiles) {
        AddOpponentTile(t);
    }
    opponentsPiecesAmount = static_cast<int32_t>(tiles.size());
}

void Game::ReplaceStock(const std::vector<TilePair>& tiles) {
    ClearNow(*remainingPieceContainer);
    // The slots' nodes are gone by now, so the pointers must go too before AddStockTile appends
    // the new ones.
    remainingPieces_.clear();
    state_.stock.clear();
    for (const TilePair& t : tiles) {
        // Every tile goes back into the stock with its flag false, whatever the earlier slots
        // held.
        state_.stock.push_back({t, false});
        AddStockTile(t);
    }
    remainingPieceAmount = static_cast<int32_t>(tiles.size());
}

RemainingPiece& Game::AddStockTile(const TilePair& values) {
    engine::Node& made =
        world().lifecycle().Instantiate(stockTileTemplate, *remainingPieceContainer);
    RemainingPiece& tile = made.GetComponent<RemainingPiece>()->Initialize(
        values, [this](const TilePair& taken) { PlayerTakeNewPiece(taken); });
    remainingPieces_.push_back(&tile);
    return tile;
}

std::vector<TilePair> Game::PlayerHandValues() const {
    return HandValues<MyPiece>(*myPiecesContainer);
}

std::vector<TilePair> Game::OpponentHandValues() const {
    // Reads the container used during play only; the one for the round's end holds a second copy
    // of each tile.
    return HandValues<OponentsPiece>(*opponentsPiecesContainer);
}

bool Game::YouStart() const {
    return Opener(state_) == Player::PLAYER;
}

void Game::StartGame() {
    SetLastAction("StartGame()");
    isYourTurn = YouStart();
    // The hand's status and firstTurn are set before SetTurn, which may start the opponent's move
    // straight away.
    SetPiecesStatus(false);
    firstTurn = true;
    SetTurn(isYourTurn ? Player::PLAYER : Player::IA);
}

void Game::SetPiecesStatus(bool showAll) {
    const Ends& ends = state_.ends;
    for (int i = 0; i < myPiecesContainer->childCount(); ++i) {
        MyPiece* tile = myPiecesContainer->child(i).GetComponent<MyPiece>();
        if (!tile) {
            continue;
        }
        // With showAll every tile is enabled; otherwise only those that fit an open end. With ends
        // 3 and 5, {3, 6} is enabled and {1, 2} is not.
        tile->SetEnabled(showAll || WhereFits(ends, tile->values_) != Branch::NONE);
    }
}
