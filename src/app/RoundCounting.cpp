// Counting a round. At its end the record counts it first, once for the round's id; a won match's
// diamonds go into the preferences with the id of the round that paid them, once; only then is the match file saved as scored, or removed at the match's end. At a
// start the three catch up with each other. So whatever write failed and wherever a run was
// killed, every round is counted once, every prize paid once, and no counted round is played
// again.
#include "app/RoundCounting.h"
#include "app/GameManager.h"
#include "engine/World.h"
#include "round/MatchFile.h"
#include "round/RoundId.h"

namespace {

// What the round the match holds, scored, adds to the record.
RoundResult ResultOf(const SavedMatch& scored, int prize) {
    const RoundState& r = scored.round;
    // The round's own points: the tiles left in the other hand, or in All Fives its plays' points
    // and its end's.
    const int points = RoundPoints(r)[0];
    const bool over = MatchOver(r.totals, scored.target);
    const bool won = over && r.totals[0] > r.totals[1];
    RoundResult result{points, PlayerWinsRound(r), over, won, won ? prize : 0,
                       r.mode, scored.level};
    result.roundId = RoundId(scored);
    result.round = r.round;
    result.totals = r.totals;
    return result;
}

std::string RoundName(const SavedMatch& m) {
    return "round " + std::to_string(m.round.round) + " (" + RoundIdText(RoundId(m)) + ")";
}

} // namespace

engine::World& RoundCounting::world() const {
    return manager_.world();
}

int RoundCounting::PrizeFor(int target) const {
    return MatchPrize(target, manager_.diamondsForWinning);
}

void RoundCounting::SettleRound(const SavedMatch& scored) {
    const RoundResult result = ResultOf(scored, PrizeFor(scored.target));
    const bool counted = manager_.statistics_->Record(result);
    if (result.matchWon) {
        PayPrize(*result.roundId, result.diamonds);
    }
    if (!result.matchOver) {
        manager_.SaveMatch(scored);
        return;
    }
    if (counted) {
        manager_.ForgetMatch(); // a match that is over and counted has nothing left to keep
        return;
    }
    // The record did not land: the file keeps the ended match, scored, for the next start to
    // count; there is nothing to continue.
    manager_.savedMatch_.reset();
    world().savedGame().Write(MatchToText(scored));
    manager_.endUncounted_ = world().records().notKept() == engine::StoreFile::NotKept::No;
}

void RoundCounting::PayPrize(uint64_t roundId, int diamonds) {
    const std::string paid = RoundIdText(roundId);
    if (world().prefs().GetString(GameManager::PP_prizePaidRound______) == paid) {
        return; // paid already, by this run or an earlier one
    }
    world().prefs().SetString(GameManager::PP_prizePaidRound______, paid);
    manager_.AddDiamonds(diamonds); // stores the count and the mark, and saves both at once
}

void RoundCounting::PayOwedPrize() {
    const std::optional<CountedRound>& last = manager_.statistics_->lastCounted();
    if (!last || !last->matchWon || last->diamonds <= 0 ||
        world().prefs().GetString(GameManager::PP_prizePaidRound______) == RoundIdText(last->id)) {
        return;
    }
    if (manager_.firstLaunch_) {
        // Preferences started afresh beside an older record: that prize went with the old ones.
        world().prefs().SetString(GameManager::PP_prizePaidRound______, RoundIdText(last->id));
        world().prefs().Save();
        return;
    }
    world().Log("saved state: the diamonds of the match won in round " +
                std::to_string(last->round) + " were counted but not kept; they are paid now");
    PayPrize(last->id, last->diamonds);
}

void RoundCounting::LoadSavedMatch(const std::optional<std::string>& text) {
    std::optional<SavedMatch> match;
    if (text) {
        std::string why;
        match = MatchFromText(*text, why);
        if (!match) {
            world().savedGame().MoveAside(why);
        }
    }
    const bool onFile = match && CountScoredMatch(*match); // the record first
    PayOwedPrize();                                        // then the diamonds
    if (match) {
        ResumeOrForget(std::move(*match), onFile); // the match file last
    }
}

// A round saved scored whose count did not land is counted now, from the file. True when the
// record on file holds the round the match file does.
bool RoundCounting::CountScoredMatch(const SavedMatch& match) {
    const std::optional<CountedRound>& last = manager_.statistics_->lastCounted();
    if (last && last->id == RoundId(match)) {
        return true;
    }
    if (!match.roundOver) {
        return false;
    }
    if (manager_.statistics_->FromBeforeMarks()) {
        // An earlier version counted a round as soon as it had saved it scored.
        world().Log("saved match: " + RoundName(match) +
                    " was scored by an earlier version, "
                    "which counted it then");
        return true;
    }
    world().Log("saved match: " + RoundName(match) +
                " was scored but not counted; it is "
                "counted now");
    return manager_.statistics_->Record(ResultOf(match, PrizeFor(match.target)));
}

void RoundCounting::ResumeOrForget(SavedMatch match, bool countOnFile) {
    const std::optional<CountedRound>& last = manager_.statistics_->lastCounted();
    const bool countedBeforeItsEnd = !match.roundOver && last && last->id == RoundId(match);
    // In All Fives a total passes the target by a play, and the match still ends only with
    // its round: a match saved in that round goes on.
    const bool inPlay = !match.roundOver && match.round.mode == GameMode::FIVES;
    const bool over = (!inPlay && MatchOver(match.round.totals, match.target)) ||
                      (countedBeforeItsEnd && last->matchOver);
    if (over) {
        world().Log("saved match: its match is over; there is nothing to continue");
        // Only the removal did not get through; a match whose count is not on file yet stays
        // for a later start to count.
        if (countOnFile || !match.roundOver) {
            world().savedGame().Remove();
        }
        return;
    }
    if (countedBeforeItsEnd) {
        // Its last save did not land, or the run ended before it: it is not played again.
        world().Log("saved match: " + RoundName(match) +
                    " was counted, but the file holds it "
                    "from before its end; Continue deals the next round");
        match.round.totals = last->totals;
        match.dealNext = true;
    }
    manager_.savedMatch_ = std::move(match);
}
