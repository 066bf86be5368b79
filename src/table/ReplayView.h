#pragma once
// The round just played, watched again from its own record: the deal, then every move in turn
// at twice the table's pace, with both hands and the stock face up and the opponent's choices
// marked as they happen. It shows the record and nothing else (no rule is run again and no
// random number drawn), laying the board with the table's own layout. The table stays as it
// was underneath, so going back finds the end of the round as it was left.
#include "engine/Component.h"
#include "engine/Keys.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "round/RoundRecord.h"
#include <cstddef>
#include <string>

class Game;
class Piece;

class ReplayView : public engine::Component {
public:
    // Settings (scene data).
    Game* game = nullptr;                // whose tile template the replay's tiles come from
    engine::Node* board = nullptr;       // the replay's board container
    engine::Node* rivalRow = nullptr;    // the opponent's hand, face up
    engine::Node* playerRow = nullptr;   // the player's hand
    engine::Node* stockRow = nullptr;    // the stock in deal order, face up
    engine::Node* rivalChoice = nullptr; // the ring under the opponent's tile (in the board)
    engine::Node* rivalEnd = nullptr;    // the short mark at the end it played on (likewise)
    engine::Node* rivalDrawn = nullptr;  // the ring under the tile it drew (in its row)
    engine::Node* rivalPassed = nullptr; // its "Pass"
    engine::Label* counter = nullptr;    // "moves shown / moves"
    engine::Image* pauseIcon = nullptr;  // the pause button's icon
    engine::Node* watchButton = nullptr; // the end of round window's way in
    std::string pauseSprite, playSprite, againSprite;
    float secondsPerMove = 0.5f; // the table takes about a second for a move
    float rowTileHeight = 200;   // a hand's tiles at most this tall in their row
    float rowGap = 10;

    // The end of round window offers the round only where the record holds it from its deal.
    void Offer(const RoundRecord& record);
    // Shows the record from its deal, playing.
    void Open(const RoundRecord& record);
    void PressBack();
    // Pauses, or plays on (from the deal again once the end has been reached).
    void PressPause();
    // One move on, paused.
    void PressStep();
    // Space, Right and Escape; true where the key was the replay's.
    bool OnKey(const engine::KeyEvent& key);

    bool IsOpen() const;
    bool paused() const { return paused_; }
    std::size_t shown() const { return shown_; }
    std::size_t moves() const { return total_; }
    // The board's tiles as shown, in play order.
    std::vector<const Piece*> BoardTiles() const;

private:
    void Show(std::size_t moves);
    void ShowRivalChoice(const RecordedMove& move, const RoundState& after);
    void SetPaused(bool paused);
    engine::Routine CR_Play(int serial);
    Piece& TileAt(engine::Node& container, int index);
    void LayRow(engine::Node& row, const std::vector<TilePair>& tiles,
                const std::vector<bool>& shown);
    static void Spare(engine::Node& container, int from);

    RoundRecord record_;
    std::size_t shown_ = 0;
    std::size_t total_ = 0;
    bool paused_ = false;
    int serial_ = 0; // a new one each time play starts again; the old routine ends
};
