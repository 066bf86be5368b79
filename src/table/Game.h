#pragma once
// The game scene's table: the board, both hands, the stock, the scores and every timed
// routine of play. Its methods are spread over the table/ sources by topic.
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "round/MatchRules.h"
#include "round/RoundEvents.h"
#include "round/RoundState.h"
#include "round/SavedMatch.h"
#include "round/Types.h"
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class PauseGroup;
}

class CenterContainer;
class DraggingPieceTransform;
class EndPicker;
class EndGameWindow;
class EndRoundWindow;
class HardOpponent;
class MatchResultPanel;
class MyPiece;
class OponentsPiece;
class OpponentsMovingPieceTransform;
class OptionsWindow;
class PassBubble;
class PauseVeil;
class Piece;
class RateWindow;
class RemainingPiece;
class RemainingPiecesWindow;

class Game : public engine::Component {
public:
    static constexpr float PIECE_LONG = 200.0f;
    static constexpr float PIECE_SHORT = 100.0f;
    static constexpr float MAX_WIDTH = 1000.0f;
    static bool isImage;

    // Settings (scene data), in the order of the round controller's table.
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
    bool isYourTurn = false;
    RemainingPiecesWindow* remainingPiecesWindow = nullptr;
    engine::Node* endRoundWindow = nullptr;
    RateWindow* rateWindow = nullptr;
    std::vector<TilePair> allPieces;
    std::vector<RemainingPiece*> remainingPieces_;
    int32_t remainingPieceAmount = 0;
    int32_t myPiecesAmount = 0;
    int32_t opponentsPiecesAmount = 0;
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
    EndPicker* endPicker = nullptr;               // takes the touch that chooses a held tile's end
    // "Pass" by the hand of the side that could neither play nor draw, by SideIndex.
    std::array<PassBubble*, 2> passBubbles{};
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

    // Tiles, deal and start.
    void GenerateAllPieces();
    void GenerateFakePieces();
    void RandomizeAllPieces();
    void DealPieces();
    bool YouStart() const;
    void StartGame();
    void SetPiecesStatus(bool showAll);

    // Round flow and turns.
    void StartRound(bool continueGame);
    engine::Routine CR_StartRound(bool continueGame);
    bool AllPreviousPieceAreDestroyed() const;
    void SetTurn(Player player);
    void SetTurnMarks(Player player, bool disable);
    bool CanPlay(Player who) const;
    // The round itself (the turn is the last one saved): every deal, play, draw, turn and
    // score changes it first and the scene follows; the rules' functions decide from it.
    const RoundState& Table() const { return state_; }
    // The round as the scene shows it (tiles in the containers, the board's children), and
    // what of it differs from the value: empty when they agree. Checked at every save in
    // debug builds; a tile in flight is in one and not yet in the other.
    RoundState SceneTable() const;
    std::string SceneDifference() const;
    void CheckEndMatch(Player lastPlayed);
    void SetInteractable(bool interactable);
    bool isInteractable() const { return interactable_; }
    void SetLastAction(const std::string& action) { lastAction = action; }

    // Shared by the player's and the opponent's plays: a new invisible board tile in the board
    // container, and the end nearer to a world point for a tile that fits both.
    Piece& CreateBoardTile(const TilePair& values);
    Branch NearerEnd(engine::Vec3 worldPoint) const;
    // Tells the event listener (trace, tally) about a tile just placed by AddPiece.
    // A play of the player's is also what the Hard opponent is told.
    void ReportPlay(Player side, int handIndex, const Piece& tile, Branch branch);

    // A hand tile dealt into `container`: the player's takes input, a face-up copy of the
    // opponent's does not.
    MyPiece& CreateHandTile(engine::Node& container, const TilePair& values, bool forPlayer);
    // A stock tile at the end of the stock window; a tap on it draws it for the player.
    RemainingPiece& AddStockTile(const TilePair& values);
    // What the player's hand tile raises. A press lifts it while the hand is live; a tap plays
    // it where it fits (either end of a lone first tile at random), a drop over the board plays
    // it at the end it fits or the nearer of two, and anything else sends it back to its slot.
    bool PressHandTile();
    void ReleaseHandTile(MyPiece& tile, bool tap);
    // A tap on a tile that fits both ends of a longer chain holds it up with both marks lit
    // until the player chooses: LayLiftedTile plays it on a lit end (NONE puts it back);
    // GrabLiftedTile drags it on, and ReleaseLiftedTile ends that drag as a drop does (a tap
    // on the held tile puts it back).
    MyPiece* LiftedTile() const { return liftedTile_.get(); }
    void LayLiftedTile(Branch end);
    void GrabLiftedTile();
    void ReleaseLiftedTile(bool tap);

    // A position set by hand (tests, tools): the value and the scene change together, and the
    // nodes a hand or the stock loses go at once, not at the end of the frame.
    void ReplaceHand(Player side, const std::vector<TilePair>& tiles);
    void ReplaceStock(const std::vector<TilePair>& tiles);
    void ClearBoard();
    // A new board tile from no hand, laid (invisible) on the end `branch` names.
    Piece& LayTile(const TilePair& values, Branch branch);
    void SetStanding(int32_t round, const std::array<int32_t, 2>& totals) {
        state_.round = round;
        state_.totals = totals;
    }

    // Board layout and marks.
    void AddPiece(Piece& newPiece, Branch branch);
    void MarkPossibleEdges(const TilePair& draggingValues, bool withProximity);
    void SetMark(Branch branch, engine::Color color);
    void HideMarks();
    void UnmarkPossibleEdges();

    // Drawing from the stock.
    engine::Routine CR_EnableRemainingWindow(ForWho forWho, DominoeAction nextAction);
    void PlayerTakeNewPiece(const TilePair& values);
    engine::Routine CR_IApicksPieces();
    engine::Routine CR_IATakeNewPiece(TilePair values);
    void PerformAction(DominoeAction action);

    // The computer opponent, at the level the match was started with.
    void StartMatchRules(const MatchRules& rules);
    const MatchRules& matchRules() const { return rules_; }
    const HardOpponent* hardOpponent() const { return hard_.get(); }
    // Hard forgets the last round; a continued one gives what it remembered then.
    void OpponentNewRound(std::vector<uint8_t> remembered = {});
    std::vector<uint8_t> OpponentMemory() const;
    // The tile (its hand position, -1 when none fits) and, for Hard, the end; NONE leaves the
    // end to the landing, where Normal draws it.
    Move OpponentChoice(const std::vector<TilePair>& hand);
    // What the opponent sees the player do.
    void SeenRivalDraw();
    void SeenRivalPass();
    void SeenRivalPlay(const TilePair& tile);
    void IA_Turn();
    engine::Routine CR_OpponentTurn(engine::Handle<OponentsPiece> piece);

    // Round end and scoring.
    void EndRound();
    // The end's presentation of a scored round, with each side's tiles left.
    void PresentRoundEnd(int myCount, int oppCount);
    engine::Routine CR_EnableEndRoundWindow(bool playerWins);
    engine::Routine CR_EnableEndGameWindow(bool playerWins);
    void SetTexts();
    void SetRoundText();
    void SetOpponentScoreText();
    void SetMytScoreText();
    void SetDiamondsText();
    void PressContinueWithNextRound();
    void PressRestartButton();
    void PressHomeButton();

    // The saved match: the round as it stands at a hand-over (never with a tile in flight),
    // and a round rebuilt from one, going on where it stood.
    SavedMatch SavedState(Player turn, bool roundOver = false) const;
    void SaveMatch(Player turn);
    void ResumeMatch(SavedMatch saved);
    engine::Routine CR_ResumeRound(SavedMatch saved);

    // Themes, options and the rate prompt.
    void PressThemeButton(int themeIndex);
    void SelectTheme(int themeIndex); // an owned theme
    void SetTheme();
    void PressOptionsButton();
    void PressCloseOptionsButton();
    engine::Routine CR_EnableOptionsWindow(bool enable);
    // Opens the options window when it is hidden and closes it when it is shown (a fade in
    // progress is left to finish): what the options button does, and the back key.
    void ToggleOptionsWindow();
    void EnableRateWindow(bool enable);
    engine::Routine CR_EnableRateWindow(bool enable);

private:
    void TrackDrag();
    void PlayHandTile(MyPiece& tile, Branch where);
    void ReturnHandTile(const MyPiece& tile);
    void LiftHandTile(MyPiece& tile);
    MyPiece* EndLift();
    // A hand-over that passes: the other side could neither play nor draw, and says so.
    void AnnouncePass(const HandOver& after);
    void HideBubbles();
    // The rate prompt, if it has not been shown yet; true when it shows now.
    bool OfferRatePrompt();
    std::string Text(const std::string& code) const;
    void AddOpponentTile(const TilePair& values);
    std::vector<TilePair> PlayerHandValues() const;
    std::vector<TilePair> OpponentHandValues() const;
    // The first steps of every round start: windows hidden, the board and every container
    // cleared, then frames until the last round's tiles are gone (nodes go at the end of a
    // frame).
    engine::Routine CR_ClearTable();
    void BeginRoundClear();
    void ClearRound();
    void HideWindows();
    Branch BranchOf(const Piece& tile) const;
    std::vector<const Piece*> BoardTiles() const; // in play order
    // A tile of `side`'s hand played at `branch`: the value first, then a new board tile.
    Piece& PlayTile(Player side, int handIndex, const TilePair& values, Branch branch);
    Piece& PlaceOnBoard(const TilePair& values, Branch branch);
    void ClearNow(engine::Node& container);
    void RebuildRound(const SavedMatch& saved);
    void GoOn(const SavedMatch& saved);
    void PlayMusicTrack(int track);
    // One frame of the end reveal: the opponent's hand turns face up and the music falls.
    void PlayEndSound(bool playerWins);
    float RevealStep(double start, float duration);
    // A routine of a round ends quietly once a new round has started.
    bool RoundChanged(int serial) const { return serial != roundSerial_; }
    RoundEvents* Events() const;
    void ReportRoundStart(bool continueGame) const;
    void HideOptionsWindow();

    int roundSerial_ = 0;
    int roundMyCount_ = 0;                 // tiles left in the player's hand at the round's end
    int roundOppCount_ = 0;                // tiles left in the opponent's hand
    int diamondsEarned_ = 0;               // by the match that just ended, for the result panel
    int opponentPlayIndex_ = 0;            // hand position of the tile the opponent is playing
    Branch opponentBranch_ = Branch::NONE; // the end Hard chose for it
    MatchRules rules_;                     // the match's own, from its start
    std::shared_ptr<HardOpponent> hard_;   // while the match is played at Hard
    bool focusLost_ = false;
    engine::Handle<MyPiece> liftedTile_; // held up for a choice of end
    bool rateDue_ = false;               // a won match's result is up: offer the prompt after it
    std::function<void()> afterRate_;    // what the prompt's answer goes on with
    int musicTrack_ = 0;                 // the game track playing, as the saved match names it
    RoundState state_;                   // the round: hands, board, stock, turn, totals and mode
};
