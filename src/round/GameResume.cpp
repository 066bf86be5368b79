// The saved match: the round written out at every hand-over, draw and round end, and a round
// rebuilt from it that goes on where it stood.
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "round/Game.h"
#include <algorithm>

// Turns the live round into a SavedMatch and back. Saving reads the tile nodes, the open ends and
// the stock list; resuming clears the old round, creates the tiles again through the same helpers
// as a deal, restores the opponent's memory and then works out what is due next. Clearing has to
// finish before rebuilding starts, because the hands and the board are read from whatever nodes
// their containers hold.
Branch Game::BranchOf(const Piece& tile) const {
    if (&tile == pieceStructure.firstPiece_) {
        return Branch::FIRST;
    }
    const auto& left = pieceStructure.branches[0];
    // A tile in neither place is reported as RIGHT, so the answer only means something for a tile
    // already on the board.
    return std::find(left.begin(), left.end(), &tile) != left.end() ? Branch::LEFT : Branch::RIGHT;
}

SavedMatch Game::SavedState(Player turn, bool roundOver) const {
    SavedMatch m;
    RoundState& r = m.round;
    r.round = round;
    r.totals = {myTotalScore, opponentTotalScore};
    r.mode = GameManager::Instance->gameMode_;
    r.images = isImage;
    r.hands = {PlayerHandValues(), OpponentHandValues()};
    // The board's children in order are the tiles in play order, among its decorations.
    for (int i = 0; i < piecesContainer->childCount(); ++i) {
        const engine::Node& child = piecesContainer->child(i);
        const Piece* tile = child.GetComponent<Piece>();
        if (tile != nullptr && child.tag() == "Piece" && !child.IsDestroyRequested()) {
            const engine::Vec3 at = tile->rect().LocalPosition();
            // The tile and its place are pushed together, so board[i] and places[i] describe the
            // same tile.
            r.board.push_back({tile->values_, BranchOf(*tile)});
            m.places.push_back({at.x, at.y, tile->rect().rotation});
        }
    }
    r.ends = pieceStructure.branchValues;
    for (const RemainingPiece* slot : remainingPieces_) {
        // Drawn slots are kept with their flag, so the rebuilt stock has the same slots in the
        // same order.
        r.stock.push_back({slot->values_, slot->alreadyUsed});
    }
    r.turn = turn;
    m.roundOver = roundOver;
    m.musicTrack = musicTrack_;
    m.level = rules_.level;
    m.target = rules_.target;
    m.rivalLacking = OpponentMemory();
    return m;
}

// Uses the turn of the last save or resume, not one worked out from the board.
RoundState Game::Table() const {
    return SavedState(savedTurn_).round;
}

void Game::SaveMatch(Player turn) {
    savedTurn_ = turn;
    GameManager::Instance->SaveMatch(SavedState(turn));
}

void Game::PlayMusicTrack(int track) {
    GameManager& gm = *GameManager::Instance;
    if (gm.backMusics.empty()) {
        return;
    }
    const auto count = static_cast<int>(gm.backMusics.size());
    // The second modulo brings negative tracks into range: with 3 tracks, -1 gives -1 + 3 = 2, and
    // 5 gives 2 as well.
    musicTrack_ = ((track % count) + count) % count;
    AudioManager::Instance->PlayMusic(gm.backMusics[static_cast<std::size_t>(musicTrack_)],
                                      backMusicNormalVolume);
    gm.backMusicIndex = (musicTrack_ + 1) % count; // a new match takes the next one
}

void Game::ResumeMatch(SavedMatch saved) {
    PlayMusicTrack(saved.musicTrack);
    StartRoutine(CR_ResumeRound(std::move(saved)));
}

// Takes the match by value because it is still needed after the waits, when a caller's object
// could be gone.
engine::Routine Game::CR_ResumeRound(SavedMatch saved) {
    SetLastAction("ResumeRound()");
    BeginRoundClear();
    co_await engine::EndOfFrame{};
    while (!AllPreviousPieceAreDestroyed()) {
        co_await engine::EndOfFrame{};
    }
    RebuildRound(saved);
    // Has to come before SavedState, which reads OpponentMemory into the rebuilt value.
    OpponentNewRound(saved.rivalLacking);
    // Read back from the new nodes to compare places; a difference is only logged, and play goes
    // on from the saved value.
    const SavedMatch rebuilt = SavedState(saved.round.turn, saved.roundOver);
    if (rebuilt.places != saved.places) {
        // A file from another version of the layout: the tiles follow this one's rules.
        world().Log("saved match: the board is laid out as this version lays it, not quite "
                    "where the file places it");
    }
    if (RoundEvents* events = Events()) {
        events->OnResume(rebuilt);
    }
    GoOn(saved);
}

void Game::RebuildRound(const SavedMatch& saved) {
    const RoundState& r = saved.round;
    round = r.round;
    myTotalScore = r.totals[0];
    opponentTotalScore = r.totals[1];
    for (const TilePair& tile : r.hands[0]) {
        CreateHandTile(*myPiecesContainer, tile, true);
    }
    myPiecesAmount = static_cast<int32_t>(r.hands[0].size());
    for (const TilePair& tile : r.hands[1]) {
        AddOpponentTile(tile);
    }
    opponentsPiecesAmount = static_cast<int32_t>(r.hands[1].size());
    for (const StockTile& slot : r.stock) {
        RemainingPiece& tile = AddStockTile(slot.tile);
        if (slot.drawn) {
            tile.MarkUsed();
        }
    }
    // Not the number of slots, since drawn ones were rebuilt too.
    remainingPieceAmount = StockLeft(r);
    // Laid again one by one, the tiles wind and turn as they did: the layout's state is
    // rebuilt with them.
    for (const BoardTile& placed : r.board) {
        Piece& tile = CreateBoardTile(placed.tile);
        AddPiece(tile, placed.branch);
        tile.SetAlpha(1);
    }
    // Runs after the board is laid, because it tests the hand against the open ends.
    SetPiecesStatus(false);
}

void Game::GoOn(const SavedMatch& saved) {
    firstTurn = true;
    savedTurn_ = saved.round.turn;
    if (saved.roundOver) {
        // Scored already: its end shows again, under the totals the strip showed then, from
        // before the round.
        const auto myCount = static_cast<int32_t>(saved.round.hands[0].size());
        const auto oppCount = static_cast<int32_t>(saved.round.hands[1].size());
        // With 12 saved for the player and three tiles left in the opponent's hand, the total is 9
        // while SetTexts runs and 12 again before PresentRoundEnd.
        myTotalScore -= oppCount;
        opponentTotalScore -= myCount;
        SetTexts();
        myTotalScore += oppCount;
        opponentTotalScore += myCount;
        // Goes straight to the presentation: EndRound would record the round in the statistics a
        // second time.
        PresentRoundEnd(myCount, oppCount);
        return;
    }
    SetTexts();
    // The file holds whose turn it was, not what that side must do, so this is worked out again
    // from the tiles.
    const HandOver next = Pending(saved.round);
    switch (next.next) {
    case Next::TURN:
    // A pass needs no step of its own, since side already names who moves next.
    case Next::PASS:
        SetTurn(next.side);
        break;
    case Next::DRAW:
        StartRoutine(CR_EnableRemainingWindow(next.side == Player::IA ? ForWho::IA : ForWho::PLAYER,
                                              DominoeAction::NOTHING));
        break;
    case Next::END_ROUND:
        // The save was not marked as over, so this round has not been scored yet and takes the
        // full path.
        EndRound();
        break;
    }
}
