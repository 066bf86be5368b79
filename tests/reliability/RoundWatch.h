#pragma once
// Watches a round from the outside: after every frame it checks the bookkeeping a player
// relies on (every tile somewhere, the opponent's two collections in step, the stock count,
// the open ends) and that play never stalls while nothing waits for the player.
#include "engine/World.h"
#include "round/RoundEvents.h"
#include <string>

class Game;

namespace reliability {

class RoundWatch : public RoundEvents {
public:
    // A round that neither changes turn nor ends for this long, with nothing waiting for the
    // player, is stuck.
    static constexpr int kStuckFrames = 3600;

    // The first broken rule after this frame, or an empty string.
    std::string CheckFrame(engine::World& world);

    void OnRoundStart(const RoundStartEvent&) override;
    void OnTurn(Player side) override {
        turn_ = side;
        idleFrames_ = 0;
    }
    void OnRoundEnd(const RoundEndEvent& e) override;

    int rounds = 0;         // round starts seen
    int roundEnds = 0;      // round ends seen
    int matches = 0;        // match ends seen
    long checkedFrames = 0; // frames with a dealt round on screen

private:
    int idleFrames_ = 0;
    Player turn_ = Player::PLAYER;
};

// The checks themselves, for one frame of a dealt round; empty when all hold.
std::string CheckTiles(const Game& game);
std::string CheckOpponentCopies(const Game& game);
std::string CheckStockCount(const Game& game);
std::string CheckOpenEnds(const Game& game);
// True while the game waits for the player's move or answer (no stall can be blamed on it).
bool WaitsForPlayer(const Game& game, Player turn);
// The round's state in one line, for failure messages.
std::string Describe(const Game& game);

} // namespace reliability
