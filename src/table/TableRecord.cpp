#include "table/TableRecord.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "round/BoardLayout.h"
#include "table/Game.h"
#include <algorithm>

void TableRecord::ClearBoard() {
    for (int i = game_.piecesContainer->childCount() - 1; i >= 0; --i) {
        engine::Node& child = game_.piecesContainer->child(i);
        if (child.GetComponent<Piece>()) {
            game_.world().lifecycle().DestroyImmediate(child);
        }
    }
    game_.pieceStructure = PieceStructure{};
    RoundState r = game_.live().round();
    r.board.clear();
    r.ends = {-1, -1};
    game_.Arrange(r);
}

Piece& TableRecord::LayTile(const TilePair& values, Branch branch) {
    RoundState r = game_.live().round();
    Lay(r, values, branch);
    game_.Arrange(r);
    return game_.board().PlaceOnBoard(values, branch);
}

void TableRecord::ClearNow(engine::Node& container) {
    while (container.childCount() > 0) {
        game_.world().lifecycle().DestroyImmediate(container.child(container.childCount() - 1));
    }
}

void TableRecord::SetStanding(int32_t round, const std::array<int32_t, 2>& totals) {
    RoundState r = game_.live().round();
    r.round = round;
    r.totals = totals;
    game_.Arrange(r);
}

void TableRecord::ReplaceHand(Player side, const std::vector<TilePair>& tiles) {
    RoundState r = game_.live().round();
    r.hands[SideIndex(side)] = tiles;
    game_.Arrange(r);
    if (side == Player::PLAYER) {
        ClearNow(*game_.myPiecesContainer);
        for (const TilePair& t : tiles) {
            game_.hand().CreateHandTile(*game_.myPiecesContainer, t, true);
        }
        return;
    }
    ClearNow(*game_.opponentsPiecesContainer);
    ClearNow(*game_.opponentsEndPiecesContainer);
    for (const TilePair& t : tiles) {
        game_.opponent().AddOpponentTile(t);
    }
}

void TableRecord::ReplaceStock(const std::vector<TilePair>& tiles) {
    ClearNow(*game_.remainingPieceContainer);
    game_.remainingPieces_.clear();
    RoundState r = game_.live().round();
    r.stock.clear();
    for (const TilePair& t : tiles) {
        game_.stock().AddStockTile(t, static_cast<int>(r.stock.size()));
        r.stock.push_back({t, false});
    }
    game_.Arrange(r);
}

RoundState TableRecord::SceneTable() const {
    RoundState r =
        game_.live().round(); // the round number, totals, mode, look and turn are its own
    r.hands = {game_.hand().PlayerHandValues(), game_.opponent().OpponentHandValues()};
    r.board.clear();
    for (const Piece* tile : game_.board().BoardTiles()) {
        r.board.push_back({tile->values_, game_.board().BranchOf(*tile)});
    }
    r.ends = game_.pieceStructure.branchValues;
    r.stock.clear();
    for (const RemainingPiece* slot : game_.remainingPieces_) {
        r.stock.push_back({slot->values_, slot->alreadyUsed});
    }
    return r;
}

std::string TableRecord::SceneDifference() const {
    const RoundState shown = SceneTable();
    const RoundState& state = game_.live().round();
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

void TableRecord::SaveMatch() {
#ifndef NDEBUG
    if (const std::string diff = SceneDifference(); !diff.empty()) {
        game_.world().Log("round value and scene differ: " + diff);
    }
#endif
    SavedMatch saved = Saved();
    if (game_.live().roundOver()) {
        // A draw that ended the round, its tile still on its way: it is saved as the round stood
        // before the score, which is settled (counted, then saved) once the tile is in hand.
        saved.roundOver = false;
        saved.round.totals = TotalsBeforeRoundEnd(game_.live().round());
    }
    game_.manager->SaveMatch(saved);
}

void TableRecord::PlayMusicTrack(int track) {
    GameManager& gm = *game_.manager;
    if (gm.backMusics.empty()) {
        return;
    }
    const auto count = static_cast<int>(gm.backMusics.size());
    musicTrack_ = ((track % count) + count) % count;
    gm.audio()->PlayMusic(gm.backMusics[static_cast<std::size_t>(musicTrack_)],
                          game_.backMusicNormalVolume);
    gm.backMusicIndex = (musicTrack_ + 1) % count; // a new match takes the next one
}

void TableRecord::ResumeMatch(SavedMatch saved) {
    PlayMusicTrack(saved.musicTrack);
    game_.Replace(Match::Resume(saved));
    if (saved.dealNext) {
        // Its round was counted already: the next one is dealt, under the totals counted.
        game_.StartRoutine(game_.CR_StartRound(true));
        return;
    }
    game_.StartRoutine(CR_ResumeRound(std::move(saved)));
}

engine::Routine TableRecord::CR_ResumeRound(SavedMatch saved) {
    game_.SetLastAction("ResumeRound()");
    co_await game_.CR_ClearTable();
    RebuildRound(game_.live().round());
    const SavedMatch rebuilt = Saved();
    if (rebuilt.places != saved.places) {
        // A file from another version of the layout: the tiles follow this one's rules.
        game_.world().Log("saved match: the board is laid out as this version lays it, not quite "
                          "where the file places it");
    }
    if (RoundEvents* events = game_.Events()) {
        events->OnResume(rebuilt);
    }
    GoOn();
}

void TableRecord::RebuildRound(const RoundState& r) {
    for (const TilePair& tile : r.hands[0]) {
        game_.hand().CreateHandTile(*game_.myPiecesContainer, tile, true);
    }
    for (const TilePair& tile : r.hands[1]) {
        game_.opponent().AddOpponentTile(tile);
    }
    for (std::size_t i = 0; i < r.stock.size(); ++i) {
        RemainingPiece& tile = game_.stock().AddStockTile(r.stock[i].tile, static_cast<int>(i));
        if (r.stock[i].drawn) {
            tile.MarkUsed();
        }
    }
    // Laid again one by one, the tiles wind and turn as they did: the layout's state is
    // rebuilt with them.
    for (const BoardTile& placed : r.board) {
        game_.board().PlaceOnBoard(placed.tile, placed.branch).SetAlpha(1);
    }
    game_.hand().SetPiecesStatus(false);
}

void TableRecord::GoOn() {
    game_.firstTurn = true;
    if (game_.live().roundOver()) {
        // Scored already: its end shows again, under the totals the strip showed then, from
        // before the round.
        game_.roundEnd().SetTexts(TotalsBeforeRoundEnd(game_.live().round()));
        game_.roundEnd().PresentRoundEnd(game_.live().Scored());
        return;
    }
    game_.roundEnd().SetTexts();
    const std::vector<MatchEvent> next = game_.live().Proceed();
    const auto* turn = next.empty() ? nullptr : std::get_if<TurnTo>(&next.front());
    if (turn != nullptr && turn->due == Due::PASS) {
        // Saved on a pass: the opponent heard nothing of it then, and hears nothing now.
        game_.FollowEvents(game_.PassTurn(turn->side, false));
        return;
    }
    game_.FollowEvents(next);
}

SavedMatch TableRecord::Saved() const {
    return game_.match().Saved(musicTrack_);
}
