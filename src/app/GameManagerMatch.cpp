// The manager's part in the saved match: keeping it and letting it go.
#include "app/GameManager.h"
#include "round/MatchFile.h"
#include "engine/World.h"

void GameManager::SaveMatch(SavedMatch match) {
    if (savedMatch_ == match) {
        return; // a hand-over right after a draw, or a rebuilt round: nothing new to keep
    }
    if (endUncounted_) {
        // The file is about to lose the ended match it keeps for the record: one more try to
        // save the record, which holds its count.
        endUncounted_ = !statistics_->Save();
    }
    world().savedGame().Write(MatchToText(match));
    savedMatch_ = std::move(match);
}

void GameManager::ForgetMatch() {
    savedMatch_.reset();
    world().savedGame().Remove();
}

void GameManager::ContinueMatch() {
    if (!savedMatch_) {
        return;
    }
    gameMode_ = savedMatch_->round.mode;
    isImages = savedMatch_->round.images;
    continueMatch_ = true;
}
