// The round controller's life cycle, the round start and the turn hand-over.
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
#include "texts/GameTextsContainer.h"
#include "ui/OptionsWindow.h"
#include "ui/RateWindow.h"
#include <utility>

bool Game::isImage = false;

namespace {

bool IsBoardDecoration(const engine::Node& child) {
    return child.name().find("Background") != std::string::npos ||
           child.name().find("Indicators") != std::string::npos;
}

void DestroyChildren(engine::Node& container) {
    for (int i = 0; i < container.childCount(); ++i) {
        container.child(i).Destroy();
    }
}

} // namespace

void Game::Awake() {
    isImage = GameManager::Instance->isImages;
    if (!RT) {
        RT = &rect();
    }
}

void Game::Start() {
    SetLastAction("Start()");
    GameManager& gm = *GameManager::Instance;
    gm.game_ = handle<Game>();
    SetTheme();
    if (std::exchange(gm.continueMatch_, false) && gm.savedMatch_) {
        StartMatchRules(RulesOf(*gm.savedMatch_));
        ResumeMatch(*gm.savedMatch_);
    } else {
        StartRound(false);
    }
}

void Game::Update() {
    if (isDragging) {
        TrackDrag();
    }
}

std::string Game::Text(const std::string& code) const {
    return GameTextsContainer::Instance->texts_.GetText(GameManager::Instance->language_, code);
}

void Game::StartRound(bool continueGame) {
    AudioManager& audio = *AudioManager::Instance;
    if (endgameSound) {
        audio.DeleteManualSound(endgameSound);
        endgameSound = nullptr;
    }
    if (continueGame) {
        audio.SetMusicVolume(backMusicNormalVolume);
    } else {
        PlayMusicTrack(GameManager::Instance->backMusicIndex);
    }
    StartRoutine(CR_StartRound(continueGame));
}

void Game::HideWindows() {
    HideOptionsWindow();
    if (rateWindow) {
        rateWindow->node().SetActive(false);
    }
    remainingPiecesWindow->node().SetActive(false);
    endRoundWindow->SetActive(false);
    if (matchResultPanel) {
        matchResultPanel->Hide();
    }
}

void Game::ClearRound() {
    for (int i = 0; i < piecesContainer->childCount(); ++i) {
        if (!IsBoardDecoration(piecesContainer->child(i))) {
            piecesContainer->child(i).Destroy();
        }
    }
    for (engine::Node* container :
         {opponentsPiecesContainer, opponentsEndPiecesContainer, myPiecesContainer,
          remainingPieceContainer, draggingPieceContainer, opponentsMovingPieceContainer,
          opponentsTakingPieceContainer}) {
        DestroyChildren(*container);
    }
    remainingPieces_.clear(); // its tiles are going; hold no pointers to them
}

void Game::BeginRoundClear() {
    ++roundSerial_;
    HideWindows();
    EndLift();
    HideBubbles();
    rateDue_ = false;
    afterRate_ = nullptr;
    opponentsPiecesContainer->GetComponent<engine::FadeGroup>()->alpha = 1;
    opponentsEndPiecesContainer->GetComponent<engine::FadeGroup>()->alpha = 0;
    opponentsEndPiecesContainer->rect().anchoredPosition = {0, 0};
    HideMarks();
    pieceStructure = PieceStructure{};
    ClearRound();
    state_.hands = {};
    state_.board.clear();
    state_.ends = {-1, -1};
    state_.stock.clear();
}

engine::Routine Game::CR_ClearTable() {
    BeginRoundClear();
    co_await engine::EndOfFrame{};
    while (!AllPreviousPieceAreDestroyed()) {
        co_await engine::EndOfFrame{};
    }
}

engine::Routine Game::CR_StartRound(bool continueGame) {
    SetLastAction("StartRound()");
    co_await CR_ClearTable();
    GenerateAllPieces();
    RandomizeAllPieces();
    BeginRound(state_, continueGame);
    if (!continueGame) {
        StartMatchRules(GameManager::Instance->NextMatchRules()); // a new match, as chosen
    }
    state_.mode = GameManager::Instance->gameMode_;
    state_.images = isImage;
    DealPieces();
    OpponentNewRound();
    SetTexts();
    ReportRoundStart(continueGame);
    StartGame();
}

RoundEvents* Game::Events() const {
    return GameManager::Instance ? GameManager::Instance->roundEvents : nullptr;
}

void Game::ReportRoundStart(bool continueGame) const {
    RoundEvents* events = Events();
    if (!events) {
        return;
    }
    RoundStartEvent e;
    e.round = state_.round;
    e.newMatch = !continueGame;
    e.mode = state_.mode;
    e.level = rules_.level;
    e.images = state_.images;
    e.myTotal = state_.totals[0];
    e.oppTotal = state_.totals[1];
    e.player = state_.hands[0];
    e.opponent = state_.hands[1];
    for (const StockTile& slot : state_.stock) {
        e.stock.push_back(slot.tile);
    }
    events->OnRoundStart(e);
}

void Game::ReportPlay(Player side, int handIndex, const Piece& tile, Branch branch) {
    if (side == Player::PLAYER) {
        SeenRivalPlay(tile.values_);
    }
    RoundEvents* events = Events();
    if (!events) {
        return;
    }
    const engine::Vec3 at = tile.rect().LocalPosition();
    events->OnPlay({side, handIndex, tile.values_, branch, at.x, at.y, tile.rect().rotation,
                    tile.orientation_, state_.ends});
}

bool Game::AllPreviousPieceAreDestroyed() const {
    for (int i = 0; i < piecesContainer->childCount(); ++i) {
        if (!IsBoardDecoration(piecesContainer->child(i))) {
            return false;
        }
    }
    for (const engine::Node* container :
         {opponentsPiecesContainer, opponentsEndPiecesContainer, myPiecesContainer,
          remainingPieceContainer, draggingPieceContainer, opponentsMovingPieceContainer,
          opponentsTakingPieceContainer}) {
        if (container->childCount() > 0) {
            return false;
        }
    }
    return true;
}

void Game::SetTurn(Player player) {
    SetLastAction("SetTurn()");
    SaveMatch(player);
    if (RoundEvents* events = Events()) {
        events->OnTurn(player);
    }
    SetTurnMarks(player, false);
    if (player == Player::IA) {
        IA_Turn();
    } else {
        SetInteractable(true);
    }
}

void Game::SetTurnMarks(Player player, bool disable) {
    if (disable) {
        myTurnMark->node().SetActive(false);
        opponentTurnMark->node().SetActive(false);
        return;
    }
    const bool isIA = player == Player::IA;
    if (firstTurn) {
        // Off and on again, so a mark still lit from the last round (equal totals at the
        // target keep them) starts the round from its unlit pose.
        for (engine::Animator* mark : {myTurnMark, opponentTurnMark}) {
            mark->node().SetActive(false);
            mark->node().SetActive(true);
        }
        lstPlayerWasAI = isIA;
        world().Log("firstTurn");
    }
    if (isIA != lstPlayerWasAI || firstTurn) {
        engine::Animator& mine = isIA ? *opponentTurnMark : *myTurnMark;
        engine::Animator& other = isIA ? *myTurnMark : *opponentTurnMark;
        world().Log(isIA ? "AI Turn" : "Player Turn");
        if (!firstTurn) {
            other.SetTrigger("next");
        }
        mine.SetTrigger("turn");
    }
    firstTurn = false;
    lstPlayerWasAI = isIA;
}

bool Game::CanPlay(Player who) const {
    return ::CanPlay(Table(), who);
}

void Game::CheckEndMatch(Player lastPlayed) {
    if (RoundEvents* events = Events()) {
        events->OnLanded(lastPlayed);
    }
    int& handCount = lastPlayed == Player::PLAYER ? myPiecesAmount : opponentsPiecesAmount;
    handCount -= 1;
    const HandOver after = AfterPlay(Table(), lastPlayed);
    switch (after.next) {
    case Next::PASS:
        if (after.side == Player::IA) {
            SeenRivalPass(); // the player could neither play nor draw
        }
        AnnouncePass(after);
        SetTurn(after.side);
        break;
    case Next::TURN:
        SetTurn(after.side);
        break;
    case Next::DRAW:
        StartRoutine(CR_EnableRemainingWindow(
            after.side == Player::IA ? ForWho::IA : ForWho::PLAYER, DominoeAction::NOTHING));
        break;
    case Next::END_ROUND:
        EndRound();
        break;
    }
}

void Game::AnnouncePass(const HandOver& after) {
    if (after.next != Next::PASS) {
        return;
    }
    if (PassBubble* bubble = passBubbles[SideIndex(Other(after.side))]) {
        bubble->Show();
    }
}

void Game::HideBubbles() {
    for (PassBubble* bubble : passBubbles) {
        if (bubble != nullptr) {
            bubble->Hide();
        }
    }
}

void Game::SetInteractable(bool interactable) {
    SetLastAction(interactable ? "SetInteractable(true)" : "SetInteractable(false)");
    interactable_ = interactable;
    myPiecesContainer->GetComponent<engine::FadeGroup>()->SetLive(interactable);
}

Piece& Game::PlaceOnBoard(const TilePair& values, Branch branch) {
    Piece& tile = CreateBoardTile(values);
    AddPiece(tile, branch);
    return tile;
}

Piece& Game::PlayTile(Player side, int handIndex, const TilePair& values, Branch branch) {
    if (!ApplyPlay(state_, side, {handIndex, branch})) {
        // Never expected; the board still takes it, and the scene check names what differs.
        world().Log("a play the rules refuse, laid all the same");
        Lay(state_, values, branch);
    }
    return PlaceOnBoard(values, branch);
}

Piece& Game::CreateBoardTile(const TilePair& values) {
    engine::Node& made = world().lifecycle().Instantiate(boardTileTemplate, *piecesContainer);
    Piece& tile = *made.GetComponent<Piece>();
    tile.Initialize(values);
    return tile;
}

Branch Game::NearerEnd(engine::Vec3 worldPoint) const {
    const Piece* left = pieceStructure.EndTile(0);
    const Piece* right = pieceStructure.EndTile(1);
    const float dL = engine::Distance(worldPoint, left->rect().WorldPosition());
    const float dR = engine::Distance(worldPoint, right->rect().WorldPosition());
    return dL <= dR ? Branch::LEFT : Branch::RIGHT;
}
