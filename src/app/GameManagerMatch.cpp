// The manager's part in the saved match: keeping it and letting it go.
#include "app/GameManager.h"
#include "app/ProgressNotice.h"
#include "app/ProgressStores.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "round/MatchFile.h"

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

bool GameManager::TakeOverStorage() {
    using NotKept = engine::StoreFile::NotKept;
    if (world().prefs().notKept() != NotKept::FolderInUse ||
        !world().platform().TakeOverStorage()) {
        return false;
    }
    world().Log("preferences: the tab that kept the progress has closed; this one reads what it "
                "saved and keeps the progress from now on");
    progress_.KeepStores(NotKept::No);
    // That tab may have been closed in the middle of an import.
    if (FinishImport(progress_.Stores()) == UnfinishedImport::FAILED) {
        progress_.KeepStores(NotKept::UnreadableStore);
    }
    progress_.ReadStoresAgain();
    if (auto* notice = node().GetComponentInChildren<ProgressNotice>()) {
        notice->Show(engine::Notice{"storageTakenOver", "storageTakenOver_detail"});
    }
    return true;
}
