#pragma once
// Counts what an autoplay session achieved, for its closing summary line.
#include "round/RoundEvents.h"
#include <string>
#include <vector>

namespace cli {

class Tally : public RoundEvents {
public:
    explicit Tally(int diamondsAtStart)
        : diamondsAtStart_(diamondsAtStart), diamonds_(diamondsAtStart) {}
    void OnRoundEnd(const RoundEndEvent& e) override;
    int matches() const { return matches_; }
    std::string Summary() const;

private:
    int diamondsAtStart_;
    int diamonds_;
    int matches_ = 0, playerMatches_ = 0, rounds_ = 0;
};

// Passes every event on to each listener, in order.
class EventFanout : public RoundEvents {
public:
    std::vector<RoundEvents*> listeners;
    void OnRoundStart(const RoundStartEvent& e) override;
    void OnTurn(Player side) override;
    void OnPlay(const PlayEvent& e) override;
    void OnDraw(Player side, int stockIndex, const TilePair& tile) override;
    void OnLanded(Player side) override;
    void OnRoundEnd(const RoundEndEvent& e) override;
    void OnResume(const SavedMatch& m) override;
};

} // namespace cli
