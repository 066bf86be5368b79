/*
 * Drives a round of dominoes as a loop between the match and the scene. A move returns events:
 * AwaitLanding keeps them while the played tile travels, CheckEndMatch releases them once it has
 * landed, and FollowEvents acts on the first turn or score among them, which leads to the next
 * move. StartRound enters the same loop through a routine that clears the table, deals and follows
 * the deal's events. The members next_ and inFlight_ carry the state between a play and its
 * landing, so clearing the table resets both.
 */
#include "table/Game.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/MatchResultPanel.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/PassBubble.h"
#include "board/Piece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "engine/NodesGone.h"
#include "engine/PauseGroup.h"
#include "texts/GameTextsContainer.h"
#include "ui/OptionsWindow.h"
#include "ui/PauseVeil.h"
#include "ui/RateWindow.h"
#include <utility>

bool Game::isImage = false;

namespace {

// Matches part of the name, so "Background2" counts as decoration too. A tile whose name held
// either word would outlive the round.
bool IsBoardDecoration(const engine::Node& child) {
    return child.name().find("Background") != std::string::npos ||
           child.name().find("Indicators") != std::string::npos;
}

// Destroy only asks: the node stays a child for now, so its handle can still be taken and the
// callers' index loops skip nobody.
void DestroyChild(engine::Node& child, std::vector<engine::Handle<engine::Node>>& going) {
    child.Destroy();
    going.push_back(child.handle());
}

} // namespace

void Game::Awake() {
    isImage = manager->isImages;
    if (!RT) {
        RT = &rect();
    }
}

void Game::Start() {
    SetLastAction("Start()");
    GameManager& gm = *manager;
    gm.game_ = handle<Game>();
    windows().SetTheme();
    // The flag is read and cleared in one step, so it resumes a match only once. If it is set but
    // no match is saved, a new match starts.
    if (std::exchange(gm.continueMatch_, false) && gm.savedMatch_) {
        saves().ResumeMatch(*gm.savedMatch_);
    } else {
        StartRound(false);
    }
}

void Game::Update() {
    if (isDragging) {
        hand().TrackDrag();
    }
}

void Game::StartRound(bool continueGame) {
    AudioManager& audio = *manager->audio();
    if (endgameSound) {
        audio.DeleteManualSound(endgameSound);
        endgameSound = nullptr;
    }
    // A continued match keeps its track and only gets the volume back; a new match starts the
    // chosen track.
    if (continueGame) {
        audio.SetMusicVolume(backMusicNormalVolume);
    } else {
        saves().PlayMusicTrack(manager->backMusicIndex);
    }
    // Started on the table itself and not in roundRoutines_, because its first step stops that
    // group and would stop this routine with it.
    StartRoutine(CR_StartRound(continueGame));
}

std::vector<engine::Handle<engine::Node>> Game::ClearRound() {
    std::vector<engine::Handle<engine::Node>> going;
    for (int i = 0; i < piecesContainer->childCount(); ++i) {
        if (!IsBoardDecoration(piecesContainer->child(i))) {
            DestroyChild(piecesContainer->child(i), going);
        }
    }
    for (engine::Node* container :
         {opponentsPiecesContainer, opponentsEndPiecesContainer, myPiecesContainer,
          remainingPieceContainer, draggingPieceContainer, opponentsMovingPieceContainer,
          opponentsTakingPieceContainer}) {
        for (int i = 0; i < container->childCount(); ++i) {
            DestroyChild(container->child(i), going);
        }
    }
    remainingPieces_.clear(); // its tiles are going; hold no pointers to them
    return going;
}

std::vector<engine::Handle<engine::Node>> Game::BeginRoundClear() {
    // This comes before any clearing, so that no routine of the old round can act on tiles that
    // are about to go.
    roundRoutines_.Stop(); // the last round's routines take no further step
    windows().HideWindows();
    hand().EndLift();
    turns().HideBubbles();
    windows().ForgetRate();
    opponentsPiecesContainer->GetComponent<engine::FadeGroup>()->alpha = 1;
    opponentsEndPiecesContainer->GetComponent<engine::FadeGroup>()->alpha = 0;
    opponentsEndPiecesContainer->rect().anchoredPosition = {0, 0};
    board().HideMarks();
    playScore().Forget();
    pieceStructure = PieceStructure{};
    // A tile may have been in flight when its routine was stopped. Its waiting events belong to
    // the old round and must not be followed in the new one.
    next_.clear();
    inFlight_ = false;
    return ClearRound();
}

engine::Routine Game::CR_ClearTable() {
    const std::vector<engine::Handle<engine::Node>> going = BeginRoundClear();
    co_await engine::EndOfFrame{};
    co_await engine::UntilGone(going);
}

engine::Routine Game::CR_StartRound(bool continueGame) {
    SetLastAction("StartRound()");
    co_await CR_ClearTable();
    if (!continueGame) {
        // When the match goes on, match_ is kept and only a new round is dealt from it.
        match_ = Match(manager->NextMatchRules()); // a new match, as chosen
    }
    match_.SetLook(isImage);
    const MoveResult dealt = match_.Deal(continueGame, world().strongRandom());
    saves().RebuildRound(match_.round());
    roundEnd().SetTexts();
    ReportRoundStart(continueGame);
    SetLastAction("StartGame()");
    hand().SetPiecesStatus(false);
    firstTurn = true;
    // Followed last, once the tiles are rebuilt and the start is reported, because these events
    // can hand out the first turn at once.
    FollowEvents(dealt.events);
}

RoundEvents* Game::Events() const {
    return manager != nullptr ? manager->roundEvents : nullptr;
}

void Game::ReportRoundStart(bool continueGame) const {
    RoundEvents* events = Events();
    if (!events) {
        return;
    }
    const RoundState& r = match_.round();
    RoundStartEvent e;
    e.round = r.round;
    e.newMatch = !continueGame;
    e.mode = r.mode;
    e.level = match_.rules().level;
    e.images = r.images;
    e.myTotal = r.totals[0];
    e.oppTotal = r.totals[1];
    e.player = r.hands[0];
    e.opponent = r.hands[1];
    for (const StockTile& slot : r.stock) {
        e.stock.push_back(slot.tile);
    }
    events->OnRoundStart(e);
}

void Game::ReportPlay(const Played& played, const Piece& tile) const {
    // Noted before the listener check, so the score display works with no listener attached.
    playScore().Note(played);
    RoundEvents* events = Events();
    if (!events) {
        return;
    }
    const engine::Vec3 at = tile.rect().LocalPosition();
    events->OnPlay({played.side, played.handIndex, played.tile, played.branch, at.x, at.y,
                    tile.rect().rotation, tile.orientation_, played.ends, played.points});
}

void Game::SetTurn(Player player) {
    SetLastAction("SetTurn()");
    // The turn is handed over before the save, so the saved match names the side that is about to
    // move.
    GiveTurn(player);
    saves().SaveMatch();
    if (RoundEvents* events = Events()) {
        events->OnTurn(player);
    }
    turns().SetTurnMarks(player, false);
    if (player == Player::IA) {
        opponent().IA_Turn();
    } else {
        SetInteractable(true);
    }
}

void Game::AwaitLanding(std::vector<MatchEvent> next) {
    next_ = std::move(next);
    inFlight_ = true;
}

void Game::CheckEndMatch(Player lastPlayed) {
    if (RoundEvents* events = Events()) {
        events->OnLanded(lastPlayed);
    }
    inFlight_ = false;
    // The events are moved out and inFlight_ is lowered before anything is followed, since
    // following them can start a move that fills both again.
    std::vector<MatchEvent> next = std::exchange(next_, {});
    playScore().Landed(next);
    if (next.empty()) {
        // No move waits: a position set by hand, where the other side is to move now.
        GiveTurn(Other(lastPlayed));
        next = match_.Proceed();
    }
    FollowEvents(next);
}

// Acts on the first RoundScored or TurnTo and returns; other events before it are skipped, and an
// empty list does nothing.
void Game::FollowEvents(const std::vector<MatchEvent>& events) {
    for (const MatchEvent& event : events) {
        if (const auto* score = std::get_if<RoundScored>(&event)) {
            roundEnd().SettleRound(*score);
            return;
        }
        const auto* turn = std::get_if<TurnTo>(&event);
        if (turn == nullptr) {
            continue;
        }
        switch (turn->due) {
        case Due::PLAY:
            SetTurn(turn->side);
            break;
        case Due::DRAW:
            // Runs in the round's group, so clearing the table also stops a draw that is still
            // waiting.
            roundRoutines_.Start(*this, stock().CR_EnableRemainingWindow(turn->side == Player::IA
                                                                             ? ForWho::IA
                                                                             : ForWho::PLAYER));
            break;
        case Due::PASS:
            // After the other side's play: the player's pass is what the opponent hears of.
            FollowEvents(PassTurn(turn->side, true));
            break;
        case Due::NOTHING:
            break;
        }
        return;
    }
}

std::vector<MatchEvent> Game::PassTurn(Player side, bool heard) {
    const MoveResult passed =
        heard ? match_.Submit(side, Pass{}) : match_.SubmitUnheard(side, Pass{});
    // A refused pass shows no bubble and leads to no events.
    if (!passed.ok()) {
        world().Log("a pass the match refuses: " + std::string(RefusalText(passed.refusal)));
        return {};
    }
    turns().AnnouncePass(side);
    return passed.events;
}

void Game::SetInteractable(bool interactable) {
    SetLastAction(interactable ? "SetInteractable(true)" : "SetInteractable(false)");
    interactable_ = interactable;
    myPiecesContainer->GetComponent<engine::FadeGroup>()->SetLive(interactable);
}

void Game::Arrange(const RoundState& round) {
    // Goes through the saved form of the current match, so what that form holds besides the round
    // and the opponent's knowledge is carried over.
    SavedMatch arranged = saves().Saved();
    arranged.round = round;
    arranged.rivalLacking.clear(); // the opponent has seen nothing of a position set by hand
    match_ = Match::Resume(arranged);
}

void Game::GiveTurn(Player side) {
    // Does nothing when the side already has the turn. This matters in ordinary play, because
    // Arrange would wipe what the opponent has learned about the player's hand.
    if (match_.turn() != side) {
        RoundState r = match_.round();
        r.turn = side;
        Arrange(r);
    }
}

void Game::OnFocusChanged(bool focused) {
    focusLost_ = !focused;
    ApplyPause();
}

void Game::ApplyPause() {
    if (pauseGroup != nullptr) {
        // Play stays still while "Paused" shows, until the player has seen the screen again.
        const auto shown = [](const engine::Component* window) {
            return window != nullptr && window->node().activeSelf();
        };
        // Worked out afresh from all the reasons together, so closing one window does not restart
        // play while another reason still holds. A window that is not set counts as closed.
        pauseGroup->SetPaused(focusLost_ || (pauseVeil != nullptr && pauseVeil->IsShown()) ||
                              shown(optionsWindow) || shown(rateWindow));
    }
}
