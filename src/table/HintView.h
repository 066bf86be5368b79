#pragma once
// The hint on the table: the bulb button (and the H key) shows the move Hard would make for the
// player (Hint.h). The tile of the hand rises a little and the placement mark of its end lights;
// where a draw is due, the stock's tiles rise instead. It shows for a while of game time, or
// until the player moves; asked again, it starts over. The button is live only when the move is
// the player's to make, and dims otherwise (the opponent's turn, a window or the how-to-play
// pages over the table, a round that is over).
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Keys.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "round/MatchMoves.h"
#include <functional>
#include <optional>
#include <vector>

class Game;
namespace engine {
class FadeGroup;
class Node;
} // namespace engine

class HintView : public engine::KeyListener {
public:
    // Settings (scene data).
    engine::Handle<Game> game;
    engine::FadeGroup* buttonCG = nullptr; // the bulb's: dimmed and inert while no hint is offered
    float showSeconds = 2.0f;              // game time a hint shows
    float riseSeconds = 0.15f;             // the tile's rise, and its fall at the end
    float lift = 32;                       // how far the tile rises, in its row's units
    float dimAlpha = 0.4f;
    engine::Color markColor{0.55f, 1, 0.55f, 1};
    std::function<void()> onShown; // counts the hint

    // The bulb's press and the H key: the hint shown, when one is offered.
    bool Ask();
    bool Offered() const;
    bool Shown() const { return shown_.has_value(); }
    // The hint on show: the move, and the tiles raised for it.
    const std::optional<MatchMove>& shown() const { return shown_; }
    std::vector<const engine::Node*> RaisedTiles() const;

    bool OnKey(const engine::KeyEvent& key) override;
    void Update() override;

private:
    struct Raised {
        engine::Handle<engine::Node> node;
        float base = 0;    // where its layout puts it
        float written = 0; // where it was put last
    };
    engine::Routine CR_Show(int serial);
    bool MoveOpen() const;
    bool StillStanding() const;
    void RaiseBy(float height);
    void Clear();

    std::optional<MatchMove> shown_;
    std::vector<Raised> raised_;
    float height_ = 0;          // how far they stand risen now
    std::vector<int> standing_; // what the table showed when the hint was asked
    int serial_ = 0;
    int routine_ = -1;
};
