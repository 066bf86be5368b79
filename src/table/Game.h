#pragma once
// The game scene's table: the view of a Match. It owns the match, sends every move to it and
// plays out the events it returns; the board, the hands, the stock, the opponent's turn, the
// round's end, the windows and the saved match are its parts (table/*View.h, TableWindows.h,
// TableRecord.h), which share the scene data set here by the scene's builder.
#include "board/PieceStructure.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/RoutineGroup.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "round/Match.h"
#include "round/MatchRules.h"
#include "round/RoundEvents.h"
#include "round/RoundState.h"
#include "round/SavedMatch.h"
#include "round/Types.h"
#include "table/BoardView.h"
#include "table/HandView.h"
#include "table/OpponentView.h"
#include "table/PlayScoreView.h"
#include "table/RoundEndView.h"
#include "table/StockView.h"
#include "table/TableRecord.h"
#include "table/TableWindows.h"
#include "table/TurnView.h"
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class PauseGroup;
}

class CenterContainer;
class GameManager;
class DraggingPieceTransform;
class EndPicker;
class EndGameWindow;
class EndRoundWindow;
class MatchResultPanel;
class MyPiece;
class OponentsPiece;
class OpponentsMovingPieceTransform;
class OptionsWindow;
class PassBubble;
class PlayPointsTag;
class PauseVeil;
class Piece;
class RateWindow;
class RemainingPiece;
class RemainingPiecesWindow;
class ReplayView;

class Game : public engine::Component {
public:
    static constexpr float PIECE_LONG = 200.0f;
    static constexpr float PIECE_SHORT = 100.0f;
    static constexpr float MAX_WIDTH = 1000.0f;
    static bool isImage;

    // The progress, settings, sound and match store, handed over by the scene builder.
    GameManager* manager = nullptr;
    // Settings (scene data): the scene's markers, containers, templates, windows and labels.
    engine::RectTransform* draggingThreshold = nullptr;
    engine::RectTransform* draggingThresholdTop = nullptr;
    engine::RectTransform* leftMark = nullptr;
    engine::RectTransform* rightMark = nullptr;
    OptionsWindow* optionsWindow = nullptr;
    engine::Curve placeAnimCurve = engine::Curve::EaseOut();
    float timeToPlace = 0.3f;
    float startTime = 0;
    engine::Animator* myTurnMark = nullptr;
    engine::Animator* opponentTurnMark = nullptr;
    engine::RectTransform* RT = nullptr;
    CenterContainer* CC = nullptr;
    engine::Template boardTileTemplate;
    engine::Node* piecesContainer = nullptr;
    engine::Template opponentTileTemplate;
    engine::Node* opponentsPiecesContainer = nullptr;
    engine::Node* opponentsEndPiecesContainer = nullptr;
    engine::Template handTileTemplate;
    engine::Node* myPiecesContainer = nullptr;
    engine::Template stockTileTemplate;
    engine::Node* remainingPieceContainer = nullptr;
    engine::Node* opponentsMovingPieceContainer = nullptr;
    engine::Node* opponentsTakingPieceContainer = nullptr;
    engine::Template movingTileTemplate;
    engine::AudioSource* endgameSound = nullptr;
    float backMusicNormalVolume = 1.0f;
    RemainingPiecesWindow* remainingPiecesWindow = nullptr;
    engine::Node* endRoundWindow = nullptr;
    RateWindow* rateWindow = nullptr;
    std::vector<RemainingPiece*> remainingPieces_; // the stock's slots, in deal order
    PieceStructure pieceStructure;
    engine::Label* roundText = nullptr;
    engine::Label* diamondsText = nullptr;
    engine::Label* opponentScoreText = nullptr;
    engine::Label* myScoreText = nullptr;
    std::string lastAction = "START APP";
    engine::Node* draggingPieceContainer = nullptr;
    DraggingPieceTransform* draggingPieceTransform = nullptr;
    bool isDragging = false;
    bool overBoard = false;
    bool interactable_ = false;
    bool lstPlayerWasAI = false;
    bool firstTurn = false;
    EndRoundWindow* endRoundScores = nullptr;     // the round score panel of the window
    MatchResultPanel* matchResultPanel = nullptr; // shown once a match has ended
    ReplayView* replayView = nullptr;             // the round just played, watched again
    EndPicker* endPicker = nullptr;               // takes the touch that chooses a held tile's end
    // "Pass" by the hand of the side that could neither play nor draw, by SideIndex.
    std::array<PassBubble*, 2> passBubbles{};
    PlayPointsTag* playPointsTag = nullptr; // "+10" by the end a scoring play went on
    // The play's clock: it stands still while the options window is open or the window has
    // lost the focus. The options window keeps a clock of its own.
    engine::PauseGroup* pauseGroup = nullptr;
    PauseVeil* pauseVeil = nullptr; // setting: the "Paused" sign, which play waits out too

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnFocusChanged(bool focused) override;
    // Play stands still while the options window is up, the focus is elsewhere, or the
    // "Paused" sign still shows.
    void ApplyPause();

    // The parts of the view. (Reached from a const table too: they are its behaviour.)
    BoardView& board() const { return board_; }
    HandView& hand() const { return hand_; }
    OpponentView& opponent() const { return opponent_; }
    StockView& stock() const { return stock_; }
    TurnView& turns() const { return turns_; }
    RoundEndView& roundEnd() const { return roundEnd_; }
    TableWindows& windows() const { return windows_; }
    TableRecord& saves() const { return saves_; }
    PlayScoreView& playScore() const { return playScore_; }

    // The match the table shows: every deal, play, draw, pass and score is its decision, and
    // the scene plays out the events it returns. `live` is the same match, for a move.
    const Match& match() const { return match_; }
    Match& live() { return match_; }
    const RoundState& Table() const { return match_.round(); }
    // A match continued or set by hand takes the place of the one shown.
    void Replace(Match match) { match_ = std::move(match); }

    // Round flow and turns.
    void StartRound(bool continueGame);
    engine::Routine CR_StartRound(bool continueGame);
    // `player` is to play: the match is saved, the marks turn, and the opponent moves or the
    // hand is live. (On a position set by hand the turn is handed over first.)
    void SetTurn(Player player);
    // A tile is on its way to the board: what its move led to follows its landing.
    void AwaitLanding(std::vector<MatchEvent> next);
    bool TileInFlight() const { return inFlight_; }
    // A tile of `lastPlayed`'s has landed: what its move led to follows. On a position set by
    // hand, where no move waits, the other side's turn follows as the match has it.
    void CheckEndMatch(Player lastPlayed);
    // What a move led to, played out: a turn, a draw, a pass, or the round's score.
    void FollowEvents(const std::vector<MatchEvent>& events);
    // `side` has to pass: it passes, says so, and what follows is returned. The opponent
    // hears of it only where it follows the opponent's play.
    std::vector<MatchEvent> PassTurn(Player side, bool heard);
    void SetInteractable(bool interactable);
    bool isInteractable() const { return interactable_; }
    void SetLastAction(const std::string& action) { lastAction = action; }
    // Tells the event listener (trace, tally) about a tile just placed by AddPiece.
    void ReportPlay(const Played& played, const Piece& tile) const;
    RoundEvents* Events() const;
    // The routines that play a round out (a tile's flight, the opponent's draw, the stock
    // window, the round's end) start here, on the table or a part of it: clearing the table
    // for the next round stops every one of them, wherever it waits.
    engine::RoutineGroup& roundRoutines() const { return roundRoutines_; }

    // A position set by hand becomes the match's (the opponent knows nothing of it); `side`
    // is to move now.
    void Arrange(const RoundState& round);
    void GiveTurn(Player side);

    // The first steps of every round start: windows hidden, the board and every container
    // cleared, then the end of the frame, and on until the last round's tiles are gone (nodes
    // go after the updates or at the end of a frame).
    engine::Routine CR_ClearTable();

private:
    // Each returns the nodes it asked to go.
    std::vector<engine::Handle<engine::Node>> BeginRoundClear();
    std::vector<engine::Handle<engine::Node>> ClearRound();
    void ReportRoundStart(bool continueGame) const;

    // What the move in flight led to, played out once its tile has landed.
    std::vector<MatchEvent> next_;
    bool inFlight_ = false;
    bool focusLost_ = false;
    Match match_{MatchRules{}}; // the match shown: its round, rules and opponent
    mutable BoardView board_{*this};
    mutable HandView hand_{*this};
    mutable OpponentView opponent_{*this};
    mutable StockView stock_{*this};
    mutable TurnView turns_{*this};
    mutable PlayScoreView playScore_{*this};
    mutable RoundEndView roundEnd_{*this};
    mutable TableWindows windows_{*this};
    mutable TableRecord saves_{*this};
    mutable engine::RoutineGroup roundRoutines_;
};
