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
    RoundState r = match_.round(); // the round number, totals, mode, look and turn are its own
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
    const RoundState& state = match_.round();
    std::string out;
    const auto differs = [&out](bool differ, const char* what) {
        if (differ) {
            out += (out.empty() ? "" : ", ") + std::string(what);
        }
    };
    differs(shown.hands[0] != state.hands[0], "the player's hand");
    differs(shown.hands[1] != state.hands[1], "the opponent's hand");
    differs(shown.board != state.board, "the board");
    differs(shown.ends != state.ends, "the open ends");
    differs(shown.stock != state.stock, "the stock");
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

void Game::SaveMatch() {
#ifndef NDEBUG
    if (const std::string diff = SceneDifference(); !diff.empty()) {
        world().Log("round value and scene differ: " + diff);
    }
#endif
    SavedMatch saved = Saved();
    if (match_.roundOver()) {
        // A draw that ended the round, its tile still on its way: it is saved as the round stood
        // before the score, which is settled (counted, then saved) once the tile is in hand.
        const RoundScored score = match_.Scored();
        saved.roundOver = false;
        saved.round.totals = {score.totals[0] - score.oppCount, score.totals[1] - score.myCount};
    }
    GameManager::Instance->SaveMatch(saved);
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
    match_ = Match::Resume(saved);
    if (saved.dealNext) {
        // Its round was counted already: the next one is dealt, under the totals counted.
        StartRoutine(CR_StartRound(true));
        return;
    }
    StartRoutine(CR_ResumeRound(std::move(saved)));
}

engine::Routine Game::CR_ResumeRound(SavedMatch saved) {
    SetLastAction("ResumeRound()");
    co_await CR_ClearTable();
    RebuildRound(match_.round());
    const SavedMatch rebuilt = Saved();
    if (rebuilt.places != saved.places) {
        // A file from another version of the layout: the tiles follow this one's rules.
        world().Log("saved match: the board is laid out as this version lays it, not quite "
                    "where the file places it");
    }
    if (RoundEvents* events = Events()) {
        events->OnResume(rebuilt);
    }
    GoOn();
}

void Game::RebuildRound(const RoundState& r) {
    for (const TilePair& tile : r.hands[0]) {
        CreateHandTile(*myPiecesContainer, tile, true);
    }
    for (const TilePair& tile : r.hands[1]) {
        AddOpponentTile(tile);
    }
    for (std::size_t i = 0; i < r.stock.size(); ++i) {
        RemainingPiece& tile = AddStockTile(r.stock[i].tile, static_cast<int>(i));
        if (r.stock[i].drawn) {
            tile.MarkUsed();
        }
    }
    // Laid again one by one, the tiles wind and turn as they did: the layout's state is
    // rebuilt with them.
    for (const BoardTile& placed : r.board) {
        PlaceOnBoard(placed.tile, placed.branch).SetAlpha(1);
    }
    SetPiecesStatus(false);
}

void Game::GoOn() {
    firstTurn = true;
    if (match_.roundOver()) {
        // Scored already: its end shows again, under the totals the strip showed then, from
        // before the round.
        const RoundScored score = match_.Scored();
        SetTexts({score.totals[0] - score.oppCount, score.totals[1] - score.myCount});
        PresentRoundEnd(score);
        return;
    }
    SetTexts();
    const std::vector<MatchEvent> next = match_.Proceed();
    const auto* turn = next.empty() ? nullptr : std::get_if<TurnTo>(&next.front());
    if (turn != nullptr && turn->due == Due::PASS) {
        // Saved on a pass: the opponent heard nothing of it then, and hears nothing now.
        FollowEvents(PassTurn(turn->side, false));
        return;
    }
    FollowEvents(next);
}
