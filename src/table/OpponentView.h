#pragma once
// The opponent's hand as the table shows it (face down, with face-up copies kept for the
// round's end) and its turn: the match's choice of tile, which rises and is laid.
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "round/MatchMoves.h"
#include "round/Types.h"
#include <vector>

class Game;
class OponentsPiece;

class OpponentView {
public:
    explicit OpponentView(Game& game) : game_(game) {}

    void AddOpponentTile(const TilePair& values);
    std::vector<TilePair> OpponentHandValues() const;
    // The tile now (the match's choice); its end, where the opponent left it open, as the tile
    // is laid.
    void IA_Turn();
    engine::Routine CR_OpponentTurn(engine::Handle<OponentsPiece> piece);

private:
    Game& game_;
    Play opponentPlay_; // the tile on its way; its end may be open yet
};
