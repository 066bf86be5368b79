#pragma once
// Whose turn the table shows: the turn marks by each hand, and the "Pass" bubble of a side that
// could neither play nor draw.
#include "round/Types.h"

class Game;

class TurnView {
public:
    explicit TurnView(Game& game) : game_(game) {}

    void SetTurnMarks(Player player, bool disable);
    void AnnouncePass(Player passer);
    void HideBubbles();

private:
    Game& game_;
};
