/*
 * Keeps running totals of a run and passes round events to several listeners. The manager has a
 * single event slot, so the fanout sits there and the tally is one of its listeners. The listeners
 * are plain pointers that the fanout does not own, so they must stay alive while events can
 * arrive.
 */
#include "cli/Tally.h"

namespace cli {

void Tally::OnRoundEnd(const RoundEndEvent& e) {
    ++rounds_;
    diamonds_ = e.diamonds;
    if (e.matchOver) {
        ++matches_;
        // A level match counts for the computer, since Summary takes its wins as matches minus the
        // player's: at 50 to 50, 0 is added here.
        playerMatches_ += e.myTotal > e.oppTotal ? 1 : 0;
    }
}

std::string Tally::Summary() const {
    auto plural = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return plural(matches_, "match", "matches") + ": you won " + std::to_string(playerMatches_) +
           ", the computer won " + std::to_string(matches_ - playerMatches_) + "; " +
           plural(rounds_, "round", "rounds") + "; " +
           plural(diamonds_ - diamondsAtStart_, "diamond", "diamonds") + " earned";
}

void EventFanout::OnRoundStart(const RoundStartEvent& e) {
    for (auto* l : listeners) {
        l->OnRoundStart(e);
    }
}
void EventFanout::OnTurn(Player side) {
    for (auto* l : listeners) {
        l->OnTurn(side);
    }
}
void EventFanout::OnPlay(const PlayEvent& e) {
    for (auto* l : listeners) {
        l->OnPlay(e);
    }
}
void EventFanout::OnDraw(Player side, int stockIndex, const TilePair& tile) {
    for (auto* l : listeners) {
        l->OnDraw(side, stockIndex, tile);
    }
}
void EventFanout::OnLanded(Player side) {
    for (auto* l : listeners) {
        l->OnLanded(side);
    }
}
void EventFanout::OnRoundEnd(const RoundEndEvent& e) {
    for (auto* l : listeners) {
        l->OnRoundEnd(e);
    }
}
void EventFanout::OnResume(const SavedMatch& m) {
    for (auto* l : listeners) {
        l->OnResume(m);
    }
}

} // namespace cli
