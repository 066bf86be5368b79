#pragma once
// Drawing from the stock: the stock window, the player's taps on its slots and the opponent's
// unseen picks, each a draw the match takes.
#include "engine/Routine.h"
#include "round/MatchMoves.h"
#include "round/Types.h"
#include <vector>

class Game;
class RemainingPiece;

class StockView {
public:
    explicit StockView(Game& game) : game_(game) {}

    // A stock tile at the end of the stock window, for slot `slot` (deal order); a tap on it
    // draws it for the player.
    RemainingPiece& AddStockTile(const TilePair& values, int slot);
    // Opens the window for the side that draws, or (CLOSE) closes it on what the draw led to.
    engine::Routine CR_EnableRemainingWindow(ForWho forWho);
    // The player's tap on the stock slot `slot`.
    void PlayerTakeNewPiece(int slot);
    engine::Routine CR_IApicksPieces();
    engine::Routine CR_IATakeNewPiece(TilePair values);

private:
    // After a draw: the next draw, or the stock window closes on what follows.
    void AfterDraw(Player drawer, std::vector<MatchEvent> next);

    Game& game_;
    std::vector<MatchEvent> next_; // what follows the drawn tile's arrival, or the window
};
