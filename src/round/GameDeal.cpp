// The tile set, the shuffle, the deal, who opens and which hand tiles are enabled.
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "round/Game.h"
#include "round/LeadTile.h"
#include "round/Shuffle.h"

namespace {

// Turns the list of 28 tiles into nodes: the first seven become the player's hand, the next seven
// the opponent's, the last fourteen the stock. After that the hands are read back from the
// containers' children, not from the list, and that reading decides who opens. So allPieces must
// be filled before DealPieces, and the hands dealt before StartGame.
template <class T> std::vector<TilePair> HandValues(const engine::Node& container) {
    std::vector<TilePair> values;
    for (int i = 0; i < container.childCount(); ++i) {
        const engine::Node& child = container.child(i);
        // A node can still be a child after its destruction was requested; without this test such
        // a tile would count as held.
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
        // Starting b at a gives each pair once, lower value first: 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28.
        for (int32_t b = a; b <= 6; ++b) {
            allPieces.push_back({a, b});
        }
    }
}

// The full set in a fixed order, so an unshuffled deal repeats: the player gets 3-6 to 1-4, with
// the 1-1, and the opponent 2-4 to 1-5, with no double.
void Game::GenerateFakePieces() {
    allPieces = {{3, 6}, {1, 1}, {1, 3}, {0, 3}, {3, 5}, {1, 6}, {1, 4}, {2, 4}, {1, 2}, {2, 5},
                 {2, 3}, {0, 4}, {4, 6}, {1, 5}, {2, 2}, {0, 0}, {0, 6}, {3, 4}, {3, 3}, {4, 5},
                 {2, 6}, {6, 6}, {4, 4}, {0, 2}, {5, 5}, {0, 5}, {5, 6}, {0, 1}};
}

void Game::RandomizeAllPieces() {
    SetLastAction("RandomizeAllPieces()");
    ByteShuffle(allPieces, world().strongRandom());
}

MyPiece& Game::CreateHandTile(engine::Node& container, const TilePair& values, bool forPlayer) {
    engine::Node& made = world().Instantiate(handTileTemplate, container);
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

// An opponent tile is made twice: here, and in the end container that RevealStep fades in.
// OpponentHandValues reads only the first, so it is not counted twice.
void Game::AddOpponentTile(const TilePair& values) {
    engine::Node& made = world().Instantiate(opponentTileTemplate, *opponentsPiecesContainer);
    made.GetComponent<OponentsPiece>()->Initialize(values);
    CreateHandTile(*opponentsEndPiecesContainer, values, false);
}

void Game::DealPieces() {
    myPiecesAmount = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        CreateHandTile(*myPiecesContainer, allPieces[i], true);
        myPiecesAmount += 1;
    }
    opponentsPiecesAmount = 0;
    for (std::size_t i = 7; i < 14; ++i) {
        AddOpponentTile(allPieces[i]);
        opponentsPiecesAmount += 1;
    }
    remainingPieces_.clear();
    remainingPieceAmount = 0;
    for (std::size_t i = 14; i < 28; ++i) {
        AddStockTile(allPieces[i]);
        remainingPieceAmount += 1;
    }
}

RemainingPiece& Game::AddStockTile(const TilePair& values) {
    engine::Node& made = world().Instantiate(stockTileTemplate, *remainingPieceContainer);
    RemainingPiece& tile = made.GetComponent<RemainingPiece>()->Initialize(
        values, [this](const TilePair& taken) { PlayerTakeNewPiece(taken); });
    // SavedState writes the stock in this order. The list holds plain pointers, so DealPieces
    // empties it before adding new tiles.
    remainingPieces_.push_back(&tile);
    return tile;
}

std::vector<TilePair> Game::PlayerHandValues() const {
    return HandValues<MyPiece>(*myPiecesContainer);
}

std::vector<TilePair> Game::OpponentHandValues() const {
    return HandValues<OponentsPiece>(*opponentsPiecesContainer);
}

bool Game::YouStart() const {
    return PlayerStarts(PlayerHandValues(), OpponentHandValues());
}

void Game::StartGame() {
    SetLastAction("StartGame()");
    isYourTurn = YouStart();
    SetPiecesStatus(false);
    firstTurn = true;
    SetTurn(isYourTurn ? Player::PLAYER : Player::IA);
}

// With showAll the whole hand is enabled, as at the round's end; otherwise only tiles that fit an
// open end, so the result is out of date once branchValues changes.
void Game::SetPiecesStatus(bool showAll) {
    const auto& ends = pieceStructure.branchValues;
    for (int i = 0; i < myPiecesContainer->childCount(); ++i) {
        MyPiece* tile = myPiecesContainer->child(i).GetComponent<MyPiece>();
        if (!tile) {
            continue;
        }
        tile->SetEnabled(showAll || WhereFits(ends, tile->values_) != Branch::NONE);
    }
}
