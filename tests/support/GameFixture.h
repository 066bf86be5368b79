#pragma once
// A world running the real "Game" scene on the fixed clock, with the manager's object, a
// strong byte source that first deals a chosen deck, and helpers that drive the pointer.
#include "engine/World.h"
#include "round/SavedMatch.h"
#include "round/Types.h"
#include "support/Decks.h"
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Game;
class MyPiece;

namespace testing_support {

// Scripted bytes first, then a reproducible stream.
class QueuedBytes : public engine::ByteSource {
public:
    explicit QueuedBytes(uint64_t seed) : rest_(seed) {}
    uint8_t NextByte() override;
    void Push(const std::vector<uint8_t>& bytes) {
        queue_.insert(queue_.end(), bytes.begin(), bytes.end());
    }
    size_t Queued() const { return queue_.size(); }

private:
    std::deque<uint8_t> queue_;
    engine::SeededByteSource rest_;
};

struct GameWorld {
    engine::ApproxTextMeasurer text;
    engine::HeadlessAudio audio;
    engine::RecordingPlatform platform;
    engine::PreferenceStore prefs;
    // The record and the match file; in memory unless a test gives them a place on disk.
    engine::PreferenceStore records;
    engine::StoreFile savedGame{"", "saved match", "", engine::PreferenceStore::kMaxFileBytes};
    QueuedBytes bytes;
    engine::IntRandom random;
    std::unique_ptr<engine::World> world;
    // The choices of the settings for the match the scene starts with, as the command line
    // gives them.
    RulesOverride rules;

    explicit GameWorld(uint64_t seed = 7, int width = 1080, int height = 1920);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Builds the manager's object and loads the game scene; runs frames until the deal is done.
    void Start(bool pictures = false, GameMode mode = GameMode::CLASSIC);
    // A round the player opens (6-6 in hand) with the hand laid out and nothing played yet.
    void StartPlayerFirst(bool pictures = false, GameMode mode = GameMode::CLASSIC);
    // The manager's object, then the game scene continuing `saved` as the menu's Continue
    // asks; runs the frame in which the round is rebuilt.
    void Resume(const SavedMatch& saved);
    // The manager's object, reading the data folder's files as a start does, then the game
    // scene as the menu's Continue opens it; false (and no scene) when there is nothing to
    // continue.
    bool ContinueFromFiles();
    Game& game() const;
    engine::World& w() const { return *world; }

    void Frames(int n);
    // Steps frames until `done` holds (checked after each frame); false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000);
    void Press(engine::Vec2 worldPoint);
    void Move(engine::Vec2 worldPoint);
    void Release(engine::Vec2 worldPoint);
    // Press, hold for `frames` frames, release (all at one point).
    void Tap(engine::Vec2 worldPoint, int holdFrames = 1);

    // Replace a hand at once (the nodes go now, not at the end of the frame).
    void SetPlayerHand(const std::vector<TilePair>& tiles);
    void SetOpponentHand(const std::vector<TilePair>& tiles);
    void SetStock(const std::vector<TilePair>& tiles);
    // After the opponent's `first`, alone on the board, the player holds `hand` with no tile
    // that fits and must draw: the stock window has opened for the player.
    void OpenStockForPlayer(const TilePair& first, const std::vector<TilePair>& hand,
                            const std::vector<TilePair>& opponent,
                            const std::vector<TilePair>& stock);
    // Clears the board and lays `first` as the round's first tile, visible.
    void SetFirstTile(const TilePair& first);
    // Lays each tile, visible, on the end its branch names.
    void Lay(const std::vector<std::pair<TilePair, Branch>>& tiles);

    std::vector<TilePair> PlayerHand() const;
    std::vector<TilePair> OpponentHand() const;
    std::vector<TilePair> OpponentCopies() const;
    // The tiles laid on the board, in the order they were laid (one on its way shows there as
    // its copy lands).
    std::vector<TilePair> BoardTiles() const;
    MyPiece& HandTile(int index) const;
    engine::Vec2 HandTilePoint(int index) const;
    std::string Text(const std::string& code) const;
};

} // namespace testing_support
