// The saved match: the round written out at every hand-over, draw and round end, and a round
// rebuilt from it that goes on where it stood.
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "table/Game.h"
#include <algorithm>

Branch Game::BranchOf(const Piece& tile) const {
    if (&tile == pieceStructure.firstPiece_) {
        return Branch::FIRST;
    }
    const auto& left = pieceStructure.branches[0];
    return std::find(left.begin(), left.end(), &tile) != left.end() ? Branch::LEFT : Branch::RIGHT;
}

RoundState Game::SceneTable() const {
    RoundState r = state_; // the round number, totals, mode, look and turn are the value's
    r.hands = {PlayerHandValues(), OpponentHandValues()};
    r.board.clear();
    for (const Piece* tile : BoardTiles()) {
        r.board.push_back({tile->values_, BranchOf(*tile)});
    }
    r.ends = pieceStructure.branchValues;
    r.stock.clear();
    for (const RemainingPiece* slot : remainingPieces_) {
        r.stock.push_back({slot->values_, slot->alreadyUsed});
    }
    return r;
}

std::string Game::SceneDifference() const {
    const RoundState shown = SceneTable();
    std::string out;
    const auto differs = [&out](bool differ, const char* what) {
        if (differ) {
            out += (out.empty() ? "" : ", ") + std::string(what);
        }
    };
    differs(shown.hands[0] != state_.hands[0], "the player's hand");
    differs(shown.hands[1] != state_.hands[1], "the opponent's hand");
    differs(shown.board != state_.board, "the board");
    differs(shown.ends != state_.ends, "the open ends");
    differs(shown.stock != state_.stock, "the stock");
    return out;
}

std::vector<const Piece*> Game::BoardTiles() const {
    // The board's children in order are the tiles in play order, among its decorations.
    std::vector<const Piece*> tiles;
    for (int i = 0; i < piecesContainer->childCount(); ++i) {
        const engine::Node& child = piecesContainer->child(i);
        const Piece* tile = child.GetComponent<Piece>();
        if (tile != nullptr && child.tag() == "Piece" && !child.IsDestroyRequested()) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

SavedMatch Game::SavedState(Player turn, bool roundOver) const {
    SavedMatch m;
    m.round = state_;
    m.round.turn = turn;
    m.places = BoardPlaces(state_.board);
    m.roundOver = roundOver;
    m.musicTrack = musicTrack_;
    m.level = rules_.level;
    m.target = rules_.target;
    m.rivalLacking = OpponentMemory();
    return m;
}

void Game::SaveMatch(Player turn) {
    state_.turn = turn;
#ifndef NDEBUG
    if (const std::string diff = SceneDifference(); !diff.empty()) {
        world().Log("round value and scene differ: " + diff);
    }
#endif
    GameManager::Instance->SaveMatch(SavedState(turn));
}

void Game::PlayMusicTrack(int track) {
    GameManager& gm = *GameManager::Instance;
    if (gm.backMusics.empty()) {
        return;
    }
    const auto count = static_cast<int>(gm.backMusics.size());
    musicTrack_ = ((track % count) + count) % count;
    AudioManager::Instance->PlayMusic(gm.backMusics[static_cast<std::size_t>(musicTrack_)],
                                      backMusicNormalVolume);
    gm.backMusicIndex = (musicTrack_ + 1) % count; // a new match takes the next one
}

void Game::ResumeMatch(SavedMatch saved) {
    PlayMusicTrack(saved.musicTrack);
    if (saved.dealNext) {
        // Its round was counted already: the next one is dealt, under the totals counted.
        SetStanding(saved.round.round, saved.round.totals);
        StartRoutine(CR_StartRound(true));
        return;
    }
    StartRoutine(CR_ResumeRound(std::move(saved)));
}

engine::Routine Game::CR_ResumeRound(SavedMatch saved) {
    SetLastAction("ResumeRound()");
    co_await CR_ClearTable();
    RebuildRound(saved);
    OpponentNewRound(saved.rivalLacking);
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
    state_ = r;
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
    remainingPieceAmount = StockLeft(r);
    // Laid again one by one, the tiles wind and turn as they did: the layout's state is
    // rebuilt with them, and the open ends follow from the tiles.
    state_.board.clear();
    state_.ends = {-1, -1};
    for (const BoardTile& placed : r.board) {
        LayTile(placed.tile, placed.branch).SetAlpha(1);
    }
    SetPiecesStatus(false);
}

void Game::GoOn(const SavedMatch& saved) {
    firstTurn = true;
    if (saved.roundOver) {
        // Scored already: its end shows again, under the totals the strip showed then, from
        // before the round.
        const auto myCount = static_cast<int32_t>(saved.round.hands[0].size());
        const auto oppCount = static_cast<int32_t>(saved.round.hands[1].size());
        const std::array<int32_t, 2> totals = state_.totals;
        state_.totals = {totals[0] - oppCount, totals[1] - myCount};
        SetTexts();
        state_.totals = totals;
        PresentRoundEnd(myCount, oppCount);
        return;
    }
    SetTexts();
    const HandOver next = Pending(saved.round);
    switch (next.next) {
    case Next::TURN:
    case Next::PASS:
        AnnouncePass(next);
        SetTurn(next.side);
        break;
    case Next::DRAW:
        StartRoutine(CR_EnableRemainingWindow(next.side == Player::IA ? ForWho::IA : ForWho::PLAYER,
                                              DominoeAction::NOTHING));
        break;
    case Next::END_ROUND:
        EndRound();
        break;
    }
}
