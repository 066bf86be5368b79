// Progress files: the stores saved as one for the player to keep, and one the player picked put
// in their place.
#include "app/ProgressTransfer.h"
#include "app/GameManager.h"
#include "app/ProgressNotice.h"
#include "app/ProgressStores.h"
#include "engine/Node.h"
#include "engine/World.h"
#include <ctime>

namespace {

using NotKept = engine::StoreFile::NotKept;

constexpr const char* kNotMade = "progressFileNotMade";
constexpr const char* kNotLoaded = "progressNotLoaded";

} // namespace

engine::World& ProgressTransfer::world() const {
    return manager_.world();
}

// The log function holds `this` and the stores are references into the world, so the result must
// not outlive either.
ProgressStores ProgressTransfer::Stores() {
    return {world().prefs(), world().records(), world().savedGame(),
            [this](const std::string& line) {
                world().Log(line);
            }};
}

// Without a notice under the manager's node the message goes to the log, so it is not lost.
void ProgressTransfer::Tell(const engine::Notice& notice) {
    if (auto* shown = manager_.node().GetComponentInChildren<ProgressNotice>()) {
        shown->Show(notice);
    } else {
        world().Log("notice not shown: " + notice.headline + " (" + notice.detail + ")");
    }
}

bool ProgressTransfer::StoresAtHand(const char* headline) {
    // A take-over is tried only when another holder of the folder is the reason. One that succeeds
    // still goes through the loop below, as a store may keep nothing for a different reason.
    if (world().prefs().notKept() == NotKept::FolderInUse && manager_.TakeOverStorage()) {
        world().scenes().LoadScene(
            world().scenes().activeScene()); // the screen shows what that tab left
    }
    // The player hears one reason, the first found in the order preferences, record, match.
    for (const NotKept why :
         {world().prefs().notKept(), world().records().notKept(), world().savedGame().notKept()}) {
        if (why != NotKept::No) {
            world().Log(std::string("progress file: refused, as this run keeps no progress"));
            Tell({headline, ProgressNotice::ReasonCode(why, world().platform().facts.inBrowser)});
            return false;
        }
    }
    return true;
}

void ProgressTransfer::SaveProgressFile() {
    if (!StoresAtHand(kNotMade)) {
        return;
    }
    const std::string text = ProgressToText(CurrentProgress(Stores()));
    const std::string name = ProgressFileName(std::time(nullptr));
    // The limit is the one LoadProgressFile gives the picker, so a file too large to be picked
    // again is not handed over.
    if (text.size() > MaxProgressBytes() || !world().platform().OfferFile(name, text)) {
        world().Log("progress file: " + name + " could not be handed over");
        Tell({kNotMade, "saveFailed_other"});
        return;
    }
    world().Log("progress file: " + name + " handed over (" + std::to_string(text.size()) +
                " bytes)");
    Tell({"progressSaved", "progressSaved_detail"});
}

void ProgressTransfer::LoadProgressFile() {
    // Asked before the picker opens, so that nobody chooses a file this run could not load.
    if (StoresAtHand(kNotLoaded)) {
        awaitingPick_ = world().platform().PickFile(MaxProgressBytes());
    }
}

void ProgressTransfer::TakePickedProgress() {
    if (std::optional<std::string> file = world().platform().TakePickedFile()) {
        // Cleared whatever the file holds: after a refusal the player has to pick again.
        awaitingPick_ = false;
        LoadProgressText(*file);
    }
}

void ProgressTransfer::LoadProgressText(const std::string& text) {
    // Checked before StoresAtHand, so an unsound file causes no take-over and no scene load.
    const ProgressRead read = ProgressFromText(text);
    if (!read.parts) {
        world().Log("progress file: refused, as it " + read.why +
                    "; the stores are left as they were");
        Tell({kNotLoaded, ProgressFaultCode(read.fault)});
        return;
    }
    // Asked again because time passes between the request for a file and its arrival, and the
    // stores may have stopped being kept meanwhile.
    if (!StoresAtHand(kNotLoaded)) {
        return;
    }
    int error = 0;
    switch (ImportProgress(Stores(), *read.parts, error)) {
    case ImportResult::UNCHANGED:
        // StoresAtHand has just found all three stores kept, so this result means the import's
        // copy could not be written, and `error` is that write's number.
        Tell({kNotLoaded, ProgressNotice::FailureCode(error)});
        return;
    case ImportResult::CUT_SHORT:
        // The stores hold a mix until the next start finishes the import: nothing more is
        // written over them, and what this run holds in memory stays as it was.
        KeepStores(NotKept::UnreadableStore);
        Tell({kNotLoaded, "progressLoadUnfinished"});
        return;
    case ImportResult::DONE:
        break;
    }
    world().Log("progress file: loaded; the stores hold it now and are read again");
    ReadStoresAgain();
    Tell({"progressLoaded", "progressLoaded_detail"});
    world().scenes().LoadScene(
        world().scenes().activeScene()); // the menu as the file leaves things
}

void ProgressTransfer::KeepStores(engine::StoreFile::NotKept why) {
    world().prefs().KeepInMemory(why);
    world().records().KeepInMemory(why);
    world().savedGame().KeepInMemory(why);
}

// Each step builds on those before it. The stores load first, the first-launch flag comes from the
// fresh preferences, and LoadSavedMatch goes last because it compares the match file with the
// round the statistics counted last and consults that flag when a prize is owed.
void ProgressTransfer::ReadStoresAgain() {
    world().prefs().Load();
    world().records().Load();
    GameManager& gm = manager_;
    gm.firstLaunch_ = world().prefs().GetInt(GameManager::PP_gameLaunched________, 0) == 0;
    if (gm.firstLaunch_) {
        gm.ResetSavedState();
    }
    gm.LoadSavedState();
    gm.statistics_->Load();
    // LoadSavedMatch sets the saved match only when there is one to continue, so without this an
    // import with no match would leave the old one on offer.
    gm.savedMatch_.reset();
    gm.endUncounted_ = false;
    gm.roundCounting.LoadSavedMatch(world().savedGame().Read());
}
