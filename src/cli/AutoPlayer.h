#pragma once
// A built-in player for the human side. It looks at the screen (which tiles are lit, where
// the marks are, which windows are open) and acts as a person would: it drags tiles onto the
// board and taps window buttons through pointer events at screen positions, and a tap on a
// hand or stock tile it plays as the move that tap ends in, on the frame its release would.
#include "engine/Backend.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "ui/PointerGestures.h"
#include <functional>
#include <optional>
#include <string>

class Game;

namespace cli {

class AutoPlayer {
public:
    struct Settings {
        bool pips = false; // start games with the pips button
        bool fast = false; // no human-like pauses
        uint64_t seed = 1;
        bool watchReplays = false; // each round is watched again to its end first
    };
    AutoPlayer(engine::World& world, Settings settings);

    // Queues this frame's pointer events (if any) into `out`.
    void Step(std::vector<engine::PointerEvent>& out);
    int matchesFinished = 0; // counted by the caller; decides restart or home

private:
    void Decide();
    bool DecideInMenu();
    bool DecideInGame(Game& game);
    bool WatchReplay(Game& game);
    bool TapNode(const engine::Node* node);
    // A tap on a tile, as its move: the press's frame passes, then `move` is submitted where
    // the release would be dispatched. Where the press would reach another target than the
    // tile's `target`, the tap is a tap of the pointer.
    bool TapAsMove(const engine::Node* tile, const engine::PointerTarget* target,
                   std::function<void()> move);
    bool TapHandTile(engine::Node& tile);
    bool TapStockTile(engine::Node& tile);
    void Drag(engine::Node& tile, Game& game);
    void Pause(double lo, double hi);
    void Hesitate();
    double Now() const { return world_.time(); }

    engine::World& world_;
    Settings settings_;
    engine::IntRandom random_;
    ui::PointerGestures gestures_;
    std::function<void()> releaseMove_; // a tile's tap, due the frame after its press
    double readyAt_ = 0;
    int actions_ = 0;
    std::optional<uint64_t> watched_; // the id of the round whose replay was asked for
};

} // namespace cli
