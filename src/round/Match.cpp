/*
 * Checks a side's move against the round, applies it and turns the outcome into events. Submit
 * picks a handler by the kind of move; the handler returns a refusal before it touches the round,
 * or changes it and gives its event to Applied, which records it, informs the seats, moves the
 * turn and scores a round that can go no further. What is due is worked out from the round when
 * asked for, not stored, while roundOver_ bars moves until Deal clears it.
 */
#include "round/Match.h"
#include "round/BoardLayout.h"
#include "round/FivesScore.h"
#include "round/Shuffle.h"
#include <algorithm>

namespace {

MoveResult Refused(Refusal why) {
    return {why, {}};
}

// The hand place of the tile a play names, or -1.
int HandPlace(const std::vector<TilePair>& hand, const Play& play) {
    // A place in the hand wins over the values: with handIndex 0 or more, play.tile is not looked
    // at. A negative place searches by values, and a default Play names {-1, -1}, which no tile
    // with values 0..6 matches, so it comes out as -1.
    if (play.handIndex >= 0) {
        return play.handIndex < static_cast<int>(hand.size()) ? play.handIndex : -1;
    }
    const auto named = [&](const TilePair& t) {
        return t == play.tile || (t[0] == play.tile[1] && t[1] == play.tile[0]);
    };
    const auto it = std::find_if(hand.begin(), hand.end(), named);
    return it == hand.end() ? -1 : static_cast<int>(it - hand.begin());
}

// Why the end is no place for the tile, or NONE.
Refusal EndProblem(const RoundState& s, const TilePair& tile, Branch end) {
    const bool empty = s.ends[0] == -1;
    // BOTH and NONE are refused here, so a play whose end is still open must go through
    // OpponentEnd before it is submitted.
    if (end != Branch::FIRST && end != Branch::LEFT && end != Branch::RIGHT) {
        return Refusal::NOT_AN_END;
    }
    // Refuses both mismatches at once: LEFT or RIGHT on an empty board, and FIRST on a laid one.
    if (empty != (end == Branch::FIRST)) {
        return Refusal::NOT_AN_END;
    }
    // A tile that fits BOTH may go at either end; one that fits LEFT alone and is played RIGHT
    // gives DOES_NOT_FIT.
    const Branch fits = WhereFits(s.ends, tile);
    return fits == end || fits == Branch::BOTH || fits == Branch::FIRST ? Refusal::NONE
                                                                        : Refusal::DOES_NOT_FIT;
}

std::unique_ptr<Opponent> Remembering(std::unique_ptr<Opponent> opponent, const SavedMatch& saved) {
    // The memory is kept per tile the player holds; one that does not fit the hand is let go.
    const auto tiles = saved.round.hands[SideIndex(Player::PLAYER)].size();
    // With 5 tiles in the player's hand, 5 entries are restored; 4 entries, or none, make the
    // opponent start afresh on 5 unknown tiles.
    if (saved.rivalLacking.size() == tiles) {
        opponent->RestoreMemory(saved.rivalLacking);
    } else {
        opponent->NewRound(static_cast<int>(tiles));
    }
    return opponent;
}

} // namespace

std::string_view RefusalText(Refusal refusal) {
    switch (refusal) {
    case Refusal::NONE:
        return "";
    case Refusal::ROUND_OVER:
        return "the round is over";
    case Refusal::MATCH_OVER:
        return "the match is over";
    case Refusal::NOT_YOUR_TURN:
        return "it is not this side's turn";
    case Refusal::NO_SUCH_TILE:
        return "the hand holds no such tile";
    case Refusal::NOT_AN_END:
        return "that is no end to play on";
    case Refusal::DOES_NOT_FIT:
        return "the tile does not fit that end";
    case Refusal::CAN_PLAY:
        return "a tile of the hand can be played";
    case Refusal::NO_DRAWING:
        return "the Block game does not draw";
    case Refusal::STOCK_EMPTY:
        return "the stock is empty";
    case Refusal::NO_SUCH_SLOT:
        return "that stock slot holds no tile";
    case Refusal::MUST_DRAW:
        return "the stock can be drawn from";
    }
    // Reached by a value outside the enum; the switch has no default.
    return "";
}

Match::Match(const MatchRules& rules) : Match(rules, MakeOpponent(rules.level, rules.mode)) {}

Match::Match(const MatchRules& rules, std::unique_ptr<Opponent> opponent)
    : rules_(rules), opponent_(std::move(opponent)), playerSeat_(HardSettingsFor(rules.mode)) {
    // The round holds its own copy of the mode, which the play, draw and scoring steps read
    // instead of rules_.
    round_.mode = rules.mode;
}

Match Match::Resume(const SavedMatch& saved) {
    return Resume(saved, MakeOpponent(saved.level, saved.round.mode));
}

Match Match::Resume(const SavedMatch& saved, std::unique_ptr<Opponent> opponent) {
    Match m(RulesOf(saved), Remembering(std::move(opponent), saved));
    m.round_ = saved.round;
    // The sizes cross over: the player's seat keeps track of the opponent's hand, as the opponent
    // does of the player's. It must follow the copy of the round, which is empty until then.
    m.playerSeat_.NewRound(HandSize(saved.round, Player::IA));
    // A round the statistics counted already is done with: the next deal comes first.
    m.dealNext_ = saved.dealNext;
    // A match waiting for its next deal also counts as over, so Submit refuses moves and due()
    // gives NOTHING until Deal.
    m.roundOver_ = saved.roundOver || saved.dealNext;
    return m;
}

MoveResult Match::Deal(bool continueMatch, engine::ByteSource& bytes) {
    // A new match may be dealt after a finished one; continuing it is what gets refused.
    if (continueMatch && over()) {
        return Refused(Refusal::MATCH_OVER);
    }
    std::vector<TilePair> deck = DoubleSixSet();
    ByteShuffle(deck, bytes);
    BeginRound(round_, continueMatch);
    round_.mode = rules_.mode;
    ::Deal(round_, deck);
    // Taken after the deal and before the first move, so the record starts from the full hands and
    // stock.
    record_ = RoundRecord::Of(round_);
    roundOver_ = false;
    dealNext_ = false;
    opponent_->NewRound(HandSize(round_, Player::PLAYER));
    playerSeat_.NewRound(HandSize(round_, Player::IA));
    return {Refusal::NONE, {TurnTo{round_.turn, due()}}};
}

Due Match::due() const {
    if (roundOver_) {
        return Due::NOTHING;
    }
    switch (Pending(round_).next) {
    case Next::TURN:
        return Due::PLAY;
    case Next::DRAW:
        return Due::DRAW;
    case Next::PASS:
        return Due::PASS;
    // A round that can go no further but is not scored yet also gives NOTHING; Applied and Proceed
    // take that as the sign to score it.
    case Next::END_ROUND:
        break;
    }
    return Due::NOTHING;
}

MoveResult Match::Submit(Player side, const MatchMove& move) {
    if (roundOver_) {
        return Refused(Refusal::ROUND_OVER);
    }
    if (side != round_.turn) {
        return Refused(Refusal::NOT_YOUR_TURN);
    }
    if (const auto* play = std::get_if<Play>(&move)) {
        return PlayTile(side, *play);
    }
    if (const auto* draw = std::get_if<Draw>(&move)) {
        return DrawTile(side, *draw);
    }
    // MatchMove has three alternatives, so what is left here is a Pass.
    return PassTurn(side);
}

MoveResult Match::SubmitUnheard(Player side, const MatchMove& move) {
    // Applied reads the flag and skips opponent_ alone; the record and the player's seat still get
    // the move. It is set back at once so that the next move is heard again.
    heard_ = false;
    MoveResult result = Submit(side, move);
    heard_ = true;
    return result;
}

MoveResult Match::PlayTile(Player side, const Play& play) {
    const int index = HandPlace(round_.hands[SideIndex(side)], play);
    if (index < 0) {
        return Refused(Refusal::NO_SUCH_TILE);
    }
    // A copy, taken before ApplyPlay changes the hand, because the Played event reports the tile
    // afterwards.
    const TilePair tile = round_.hands[SideIndex(side)][static_cast<std::size_t>(index)];
    if (const Refusal why = EndProblem(round_, tile, play.end); why != Refusal::NONE) {
        return Refused(why);
    }
    // Uses the place HandPlace found, since play.handIndex is -1 when the tile was named by its
    // values.
    ApplyPlay(round_, side, {index, play.end});
    // All Fives scores a play at once, into the match's totals.
    const int points = round_.mode == GameMode::FIVES ? PlayPoints(round_.board, round_.ends) : 0;
    // A play worth 10 on a total of 35 adds 10 to the side's round points and makes the total 45.
    // In the other games points is 0 and both sums stay as they are.
    round_.points[SideIndex(side)] += points;
    round_.totals[SideIndex(side)] += points;
    return Applied({Played{side, index, tile, play.end, round_.ends, points}}, side);
}

MoveResult Match::DrawTile(Player side, const Draw& draw) {
    if (round_.mode == GameMode::BLOCKED) {
        return Refused(Refusal::NO_DRAWING);
    }
    if (CanPlay(round_, side)) {
        return Refused(Refusal::CAN_PLAY);
    }
    if (StockLeft(round_) == 0) {
        return Refused(Refusal::STOCK_EMPTY);
    }
    if (!ApplyDraw(round_, side, draw.stockIndex)) {
        return Refused(Refusal::NO_SUCH_SLOT);
    }
    // Relies on ApplyDraw adding the drawn tile at the end of the hand.
    const TilePair tile = round_.hands[SideIndex(side)].back();
    return Applied({Drew{side, draw.stockIndex, tile, round_.ends}}, side);
}

MoveResult Match::PassTurn(Player side) {
    if (CanPlay(round_, side)) {
        return Refused(Refusal::CAN_PLAY);
    }
    if (CanDraw(round_)) {
        return Refused(Refusal::MUST_DRAW);
    }
    // Nothing in the round changes here; Applied hands the turn over.
    return Applied({Passed{side, round_.ends}}, side);
}

MoveResult Match::Applied(std::vector<MatchEvent> events, Player mover) {
    // Runs before a turn or score event is added, so the record and the seats get the move alone.
    // The list must hold the move's event, as back() is read below.
    for (const MatchEvent& e : events) {
        record_.Note(e);
        if (heard_) {
            TellOpponent(*opponent_, Player::IA, e);
        }
        TellOpponent(playerSeat_, Player::PLAYER, e); // the player sees every move on the table
    }
    // A play or a pass hands the turn on, a draw keeps it; a round that ends stays with the
    // side that moved last.
    if (!std::holds_alternative<Drew>(events.back())) {
        // Must come before due(), which judges the round for the side now to move.
        round_.turn = Other(mover);
    }
    if (const Due next = due(); next != Due::NOTHING) {
        events.push_back(TurnTo{round_.turn, next});
        return {Refusal::NONE, std::move(events)};
    }
    // The turn was handed on just to see whether the other side could continue; it goes back to
    // the mover before the round is scored.
    round_.turn = mover;
    Score(events);
    return {Refusal::NONE, std::move(events)};
}

std::vector<MatchEvent> Match::Proceed() {
    std::vector<MatchEvent> events;
    if (roundOver_) {
        return events;
    }
    // Unlike Applied, this leaves the turn where it stands, since no move was made.
    if (const Due next = due(); next != Due::NOTHING) {
        events.push_back(TurnTo{round_.turn, next});
    } else {
        Score(events);
    }
    return events;
}

std::vector<MatchEvent> Match::ScoreNow() {
    std::vector<MatchEvent> events;
    // Keeps a round from being scored twice.
    if (!roundOver_) {
        Score(events);
    }
    return events;
}

void Match::Score(std::vector<MatchEvent>& events) {
    ::ScoreRound(round_, rules_.target);
    roundOver_ = true;
    // Built after ScoreRound, so the event carries the totals with this round's result in them.
    const RoundScored score = Scored();
    events.push_back(score);
    if (score.matchOver) {
        events.push_back(MatchEnded{score.playerWins ? Player::PLAYER : Player::IA});
    }
}

RoundScored Match::Scored() const {
    RoundScored score;
    score.myCount = HandSize(round_, Player::PLAYER);
    score.oppCount = HandSize(round_, Player::IA);
    score.totals = round_.totals;
    score.matchOver = MatchOver(round_.totals, rules_.target);
    // Once the match is over the totals decide, not the round: at 104 to 87 the player wins even
    // if the opponent took the last round.
    score.playerWins =
        score.matchOver ? round_.totals[0] > round_.totals[1] : PlayerWinsRound(round_);
    score.blocked = EndedBlocked(round_);
    // In the other games the pip and point fields keep their zeros.
    if (round_.mode == GameMode::FIVES) {
        const FivesRoundEnd end = FivesEndOfRound(round_);
        score.myPips = end.myPips;
        score.oppPips = end.oppPips;
        score.myPoints = end.myPoints;
        score.oppPoints = end.oppPoints;
    }
    return score;
}

MatchMove Match::OpponentMove(engine::IntRandom& ints, engine::ByteSource& bytes) {
    if (round_.turn != Player::IA) {
        return Pass{};
    }
    switch (due()) {
    case Due::PLAY:
        // The tile is chosen before the end, so ints is drawn from in the same order as when a
        // table calls the two steps itself.
        return OpponentEnd(OpponentTile(ints), ints);
    case Due::DRAW:
        return Draw{OpponentsPick(round_, bytes)};
    case Due::PASS:
    case Due::NOTHING:
        break;
    }
    return Pass{};
}

Play Match::OpponentTile(engine::IntRandom& ints) {
    if (round_.turn != Player::IA || due() != Due::PLAY) {
        // The default Play has index -1 and no end, and OpponentEnd returns it unchanged.
        return {};
    }
    // The opponent is given the Observe view from its own seat, not the round itself.
    const Move m = opponent_->ChooseTile(Observe(round_, Player::IA), ints);
    return Play::At(m.handIndex, m.branch);
}

Play Match::OpponentEnd(Play play, engine::IntRandom& ints) {
    const auto& hand = round_.hands[SideIndex(Player::IA)];
    // Asks for a choice just where the tile fits both ends; a settled end passes through without
    // drawing on ints. The index check guards the lookup in the hand. Call it before the play is
    // applied, while the hand and ends still match it.
    if (play.end == Branch::BOTH && play.handIndex >= 0 &&
        play.handIndex < static_cast<int>(hand.size())) {
        play.end =
            opponent_->ChooseEnd(round_.ends, hand[static_cast<std::size_t>(play.handIndex)], ints);
    }
    return play;
}

SavedMatch Match::Saved(int musicTrack) const {
    SavedMatch m;
    m.round = round_;
    m.places = BoardPlaces(round_.board);
    // Resume sets roundOver_ for a waiting deal too, so that case is taken out again to keep the
    // two saved flags apart.
    m.roundOver = roundOver_ && !dealNext_;
    m.dealNext = dealNext_;
    m.musicTrack = musicTrack;
    m.level = rules_.level;
    m.target = rules_.target;
    m.rivalLacking = opponent_->Memory();
    return m;
}

void TellOpponent(Opponent& opponent, Player seat, const MatchEvent& event) {
    // The seat's own moves, and turn, score and match-end events, fall through all three tests and
    // tell it nothing.
    if (const auto* played = std::get_if<Played>(&event); played && played->side != seat) {
        opponent.RivalPlayed(played->tile);
    } else if (const auto* drew = std::get_if<Drew>(&event); drew && drew->side != seat) {
        opponent.RivalDrew(drew->ends);
    } else if (const auto* passed = std::get_if<Passed>(&event); passed && passed->side != seat) {
        opponent.RivalPassed(passed->ends);
    }
}

int OpponentsPick(const RoundState& round, engine::ByteSource& bytes) {
    // Holds slot numbers, so the pick is a place in the whole stock: with slots 0 to 2 and slot 1
    // drawn the list is {0, 2}, and a shuffle to {2, 0} gives slot 2.
    std::vector<int> undrawn;
    for (std::size_t i = 0; i < round.stock.size(); ++i) {
        if (!round.stock[i].drawn) {
            undrawn.push_back(static_cast<int>(i));
        }
    }
    ByteShuffle(undrawn, bytes);
    return undrawn.empty() ? -1 : undrawn.front();
}
