#pragma once
// The manager's progress files where the platform hands files over (a browser's download and file
// picker): the three stores saved as one for the player to keep, and one the player picked put in
// their place and read again as at a start.
#include "engine/Platform.h"
#include "engine/StoreFile.h"
#include <string>

class GameManager;
struct ProgressStores;
namespace engine {
class World;
} // namespace engine

class ProgressTransfer {
public:
    explicit ProgressTransfer(GameManager& manager) : manager_(manager) {}

    // The statistics window's buttons: the stores as one progress file for the player to keep,
    // and a progress file the player picks, checked and, when sound, put in the stores' place.
    // The notice tells the player how either went.
    void SaveProgressFile();
    void LoadProgressFile();
    // The file picked for LoadProgressFile, once the platform has it; asked while one is awaited.
    void TakePickedProgress();
    bool AwaitingPickedFile() const { return awaitingPick_; }
    void LoadProgressText(const std::string& text);

    // The three stores, as the progress file reads and writes them.
    ProgressStores Stores();
    // All three stores write again (No), or from now on keep nothing, for the reason given.
    void KeepStores(engine::StoreFile::NotKept why);
    // The stores read again as at a start, with what they hold now.
    void ReadStoresAgain();

private:
    // Whether this run may read and write the stores for a progress file (after taking them over
    // from a tab that has gone); else the player is told why, under `headline`.
    bool StoresAtHand(const char* headline);
    void Tell(const engine::Notice& notice);
    engine::World& world() const;

    GameManager& manager_;
    bool awaitingPick_ = false; // a progress file to load, asked of the platform
};
