#pragma once
// The match as the table keeps it: saved at every hand-over and draw (never with a tile in
// flight), a round rebuilt from the match and going on where it stood, the music track the file
// names, and positions set by hand (tests, tools), where the match and the scene change
// together and the nodes a hand or the stock loses go at once, not at the end of the frame.
#include "engine/Node.h"
#include "engine/Routine.h"
#include "round/RoundState.h"
#include "round/SavedMatch.h"
#include <array>
#include <string>
#include <vector>

class Game;
class Piece;

class TableRecord {
public:
    explicit TableRecord(Game& game) : game_(game) {}

    SavedMatch Saved() const;
    void SaveMatch();
    void ResumeMatch(SavedMatch saved);
    engine::Routine CR_ResumeRound(SavedMatch saved);
    // The round's tiles, laid again one by one as the match has them.
    void RebuildRound(const RoundState& r);
    void PlayMusicTrack(int track);
    // The round as the scene shows it, and what of it differs from the match: empty when they
    // agree. Checked at every save in debug builds.
    RoundState SceneTable() const;
    std::string SceneDifference() const;

    void ReplaceHand(Player side, const std::vector<TilePair>& tiles);
    void ReplaceStock(const std::vector<TilePair>& tiles);
    void ClearBoard();
    // A new board tile from no hand, laid (invisible) on the end `branch` names.
    Piece& LayTile(const TilePair& values, Branch branch);
    void SetStanding(int32_t round, const std::array<int32_t, 2>& totals);

private:
    void GoOn();
    void ClearNow(engine::Node& container);

    Game& game_;
    int musicTrack_ = 0; // the game track playing, as the saved match names it
};
