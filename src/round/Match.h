#pragma once
// A match as a value machine: the round, the rules the match is played under and the computer
// opponent. A side's move goes in; the rules check it (a move they do not allow is refused with
// the reason and changes nothing), it is applied, and what happened comes out as plain events.
// The match deals each round from the strong random bytes it is given, tells its opponent what
// the rules let it see, asks it for its move at its turn, and is saved and continued as a
// SavedMatch (match.json, MatchFile.h). No scene: the table plays the events out.
#include "engine/Random.h"
#include "round/HardOpponent.h"
#include "round/MatchMoves.h"
#include "round/MatchRules.h"
#include "round/Opponent.h"
#include "round/RoundRecord.h"
#include "round/RoundState.h"
#include "round/SavedMatch.h"
#include <memory>
#include <vector>

class Match {
public:
    // A new match under `rules`, against the opponent of their level, or the one given. Nothing
    // is dealt yet.
    explicit Match(const MatchRules& rules);
    Match(const MatchRules& rules, std::unique_ptr<Opponent> opponent);
    // A saved match, going on where it stood. The opponent gets back what it had learnt, where
    // the file kept that for the hand the player holds; the file's places are not needed, as
    // the board lays itself out again (BoardLayout.h). A round counted already is not played
    // again: it stands as over, for the next deal.
    static Match Resume(const SavedMatch& saved);
    static Match Resume(const SavedMatch& saved, std::unique_ptr<Opponent> opponent);

    // Deals a round, shuffling the set with the strong bytes: the next round of this match, or
    // round 1 of a new one (no points) under the same rules. A match that is over is not
    // continued. Ends with the opener's turn.
    MoveResult Deal(bool continueMatch, engine::ByteSource& bytes);
    // `side`'s move, refused or applied. A play hands the turn over; the drawer keeps it; a
    // pass gives it back. In All Fives a play's points go into the totals at once. When the
    // round can go on no more it is scored, and the match's end follows a round that ends it:
    // a total that passes the target by a play ends the match only at the round's end.
    MoveResult Submit(Player side, const MatchMove& move);
    // The same, though the opponent does not hear of it: the game scene's pass of a player who
    // drew the last tile and still cannot play, or that a continued match resumes on, which the
    // table has never told the opponent.
    MoveResult SubmitUnheard(Player side, const MatchMove& move);
    // The opponent's move when it is to move: its play (Normal's rule or Hard's search, from the
    // ordinary integers), a draw from the slot the rules pick for it (the undrawn slots shuffled
    // with strong bytes), or a pass. Out of its turn a pass, which Submit refuses.
    MatchMove OpponentMove(engine::IntRandom& ints, engine::ByteSource& bytes);
    // Its play in two steps, drawing what OpponentMove draws in the same order, for a table
    // that shows the tile rise before it is laid: the tile at its turn (an end of BOTH is left
    // open; a play of index -1 when it has none to play), then the end as it is laid.
    Play OpponentTile(engine::IntRandom& ints);
    Play OpponentEnd(Play play, engine::IntRandom& ints);
    // Where play stands, for a match just continued: whose turn and what is due; a round that
    // can go on no more, though not yet scored, is scored now. Nothing once the round is scored.
    std::vector<MatchEvent> Proceed();
    // The round scored where it stands, though play could go on: how a position set by hand is
    // ended (the table's tests and tools). Nothing once the round is scored.
    std::vector<MatchEvent> ScoreNow();
    // The score of a round that is scored, as its RoundScored said.
    RoundScored Scored() const;

    const RoundState& round() const { return round_; }
    const MatchRules& rules() const { return rules_; }
    Player turn() const { return round_.turn; }
    Due due() const;
    bool roundOver() const { return roundOver_; }
    bool over() const { return roundOver_ && MatchOver(round_.totals, rules_.target); }
    const Opponent& opponent() const { return *opponent_; }
    // Hard in the player's seat, told what the player saw of the opponent's moves this round:
    // what the hint decides from (Hint.h). A continued match starts it afresh.
    const HardOpponent& playerSeat() const { return playerSeat_; }
    // The round as played from its deal, for watching it again; not `dealt` for a round this
    // match resumed rather than dealt.
    const RoundRecord& record() const { return record_; }
    // The look the match is saved with: pictures, or pips.
    void SetLook(bool images) { round_.images = images; }

    // The match as the file keeps it, with the music track that plays.
    SavedMatch Saved(int musicTrack = 0) const;

private:
    MoveResult PlayTile(Player side, const Play& play);
    MoveResult DrawTile(Player side, const Draw& draw);
    MoveResult PassTurn(Player side);
    // Events of a move just applied: the opponent is told them, then the turn or the score
    // follows.
    MoveResult Applied(std::vector<MatchEvent> events, Player mover);
    bool heard_ = true; // the opponent hears of the move being applied
    void Score(std::vector<MatchEvent>& events);

    MatchRules rules_;
    std::unique_ptr<Opponent> opponent_;
    HardOpponent playerSeat_;
    RoundState round_;
    RoundRecord record_;
    bool roundOver_ = false;
    bool dealNext_ = false; // resumed on a round counted already (SavedMatch::dealNext)
};

// What `seat` is told of an event: the rival's tile when it plays, and that it drew or passed
// on the ends it could not follow (never which tile it drew). Its own moves tell it nothing.
void TellOpponent(Opponent& opponent, Player seat, const MatchEvent& event);

// The stock slot the rules pick for the opponent: the undrawn slots in deal order, shuffled with
// the strong bytes, the first of them; -1 for an empty stock.
int OpponentsPick(const RoundState& round, engine::ByteSource& bytes);
