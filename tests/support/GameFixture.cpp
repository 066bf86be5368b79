/*
 * Builds a whole game world for a test and drives it frame by frame. Start, Resume and
 * ContinueFromFiles keep one order: the manager's object is built between BeginBuild and EndBuild,
 * then GameManager::Instance is set up, and only then is the scene registered, loaded and applied,
 * so the first frame deals or rebuilds the round from those settings. After that the pointer
 * helpers queue input for a later frame to handle, while the hand, stock and board helpers change
 * the round at once through saves(). The readers collect tiles from the live nodes.
 */
#include "support/GameFixture.h"
#include "app/GameManager.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "scenes/GameScene.h"
#include "scenes/ManagerObject.h"
#include "table/Game.h"
#include "texts/GameTextsContainer.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace testing_support {

uint8_t QueuedBytes::NextByte() {
    // A script that is too short does not fail: once it runs out, the seeded stream carries on.
    if (queue_.empty()) {
        return rest_.NextByte();
    }
    const uint8_t b = queue_.front();
    queue_.pop_front();
    return b;
}

namespace {

template <class T> std::vector<TilePair> ValuesIn(const engine::Node& container) {
    std::vector<TilePair> out;
    for (int i = 0; i < container.childCount(); ++i) {
        const engine::Node& child = container.child(i);
        // A node already asked to go can still be among the children until the frame ends, so it
        // is passed over, as is a child without a T.
        if (const T* tile = child.GetComponent<T>(); tile && !child.IsDestroyRequested()) {
            out.push_back(tile->values_);
        }
    }
    return out;
}

} // namespace

GameWorld::GameWorld(uint64_t seed, int width, int height) : bytes(seed), random(seed) {
    platform.facts.assetsDir = DOMINOES_TEST_ASSETS;
    // The world is given pointers to this object's own members, so they must outlive it; the
    // destructor lets the world go while they still stand.
    world = std::make_unique<engine::World>(engine::WorldServices{&text, &audio, &platform, &prefs,
                                                                  &bytes, &random, &records,
                                                                  &savedGame},
                                            true);
    world->SetScreenPixels(width, height);
}

GameWorld::~GameWorld() {
    // The game checks its round value against the scene at every save in debug builds.
    for (const std::string& line : platform.logLines) {
        // ADD_FAILURE does not return, so each matching line is reported and the world is still
        // torn down below.
        if (line.find("round value and scene differ") != std::string::npos) {
            ADD_FAILURE() << line;
        }
    }
    world.reset();
}

void GameWorld::Start(bool pictures, GameMode mode) {
    world->lifecycle().BeginBuild();
    BuildManagerObject(*world, world->sceneRoot(), {false, false, rules});
    world->lifecycle().EndBuild();
    GameManager::Instance->isImages = pictures;
    GameManager::Instance->gameMode_ = mode;
    RegisterGameScene(*world);
    world->scenes().LoadScene("Game");
    world->scenes().ApplyPendingScene();
    Frames(1); // the round starts and deals at the end of this frame
}

void GameWorld::Resume(const SavedMatch& saved) {
    world->lifecycle().BeginBuild();
    BuildManagerObject(*world, world->sceneRoot());
    world->lifecycle().EndBuild();
    GameManager::Instance->savedMatch_ = saved;
    GameManager::Instance->ContinueMatch();
    RegisterGameScene(*world);
    world->scenes().LoadScene("Game");
    world->scenes().ApplyPendingScene();
    Frames(1);
}

bool GameWorld::ContinueFromFiles() {
    world->lifecycle().BeginBuild();
    BuildManagerObject(*world, world->sceneRoot(), {false, false, rules});
    world->lifecycle().EndBuild();
    // The saved match is looked for while the manager is built, so the answer is known before a
    // scene is registered; after a false, game() throws.
    if (!GameManager::Instance->savedMatch_) {
        return false;
    }
    GameManager::Instance->ContinueMatch();
    RegisterGameScene(*world);
    world->scenes().LoadScene("Game");
    world->scenes().ApplyPendingScene();
    Frames(1);
    return true;
}

void GameWorld::StartPlayerFirst(bool pictures, GameMode mode) {
    // The bytes must be queued before Start, because the deal takes them in the frame that Start
    // runs.
    bytes.Push(BytesForDeck(Deck({{6, 6}}, {})));
    Start(pictures, mode);
    Frames(1);
}

Game& GameWorld::game() const {
    Game* game = world->sceneRoot().GetComponentInChildren<Game>();
    if (game == nullptr) {
        throw std::logic_error("no game scene is loaded");
    }
    return *game;
}

void GameWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        world->Frame();
    }
}

bool GameWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is asked only after a frame, so one frame passes even if it held from the
    // start; with maxFrames 0 it is not asked at all.
    for (int i = 0; i < maxFrames; ++i) {
        world->Frame();
        if (done()) {
            return true;
        }
    }
    return false;
}

void GameWorld::Press(engine::Vec2 p) {
    world->input().QueuePointer(
        {engine::PointerEvent::Type::Down, world->screen().WorldToPixel(p)});
}
void GameWorld::Move(engine::Vec2 p) {
    world->input().QueuePointer(
        {engine::PointerEvent::Type::Move, world->screen().WorldToPixel(p)});
}
void GameWorld::Release(engine::Vec2 p) {
    world->input().QueuePointer({engine::PointerEvent::Type::Up, world->screen().WorldToPixel(p)});
}

void GameWorld::Tap(engine::Vec2 p, int holdFrames) {
    Press(p);
    // These frames let the press be handled before the release is queued: a default tap takes two
    // frames, one for each.
    Frames(holdFrames);
    Release(p);
    Frames(1);
}

void GameWorld::SetPlayerHand(const std::vector<TilePair>& tiles) {
    game().saves().ReplaceHand(Player::PLAYER, tiles);
}

void GameWorld::SetOpponentHand(const std::vector<TilePair>& tiles) {
    game().saves().ReplaceHand(Player::IA, tiles);
}

void GameWorld::SetStock(const std::vector<TilePair>& tiles) {
    game().saves().ReplaceStock(tiles);
}

void GameWorld::OpenStockForPlayer(const TilePair& first, const std::vector<TilePair>& hand,
                                   const std::vector<TilePair>& opponent,
                                   const std::vector<TilePair>& stock) {
    SetFirstTile(first);
    SetPlayerHand(hand);
    SetOpponentHand(opponent);
    SetStock(stock);
    game().hand().SetPiecesStatus(false);
    // The opponent is named as the side that has just played, so the check passes to the player.
    // With 6-6 on the board and 0-1 and 2-3 in hand nothing fits, and the stock opens.
    game().CheckEndMatch(Player::IA);
    Frames(20); // the stock window fades in
}

void GameWorld::SetFirstTile(const TilePair& first) {
    game().saves().ClearBoard();
    game().saves().LayTile(first, Branch::FIRST).SetAlpha(1);
}

void GameWorld::Lay(const std::vector<std::pair<TilePair, Branch>>& tiles) {
    for (const auto& [values, branch] : tiles) {
        game().saves().LayTile(values, branch).SetAlpha(1);
    }
}

std::vector<TilePair> GameWorld::PlayerHand() const {
    return ValuesIn<MyPiece>(*game().myPiecesContainer);
}
std::vector<TilePair> GameWorld::OpponentHand() const {
    return ValuesIn<OponentsPiece>(*game().opponentsPiecesContainer);
}
std::vector<TilePair> GameWorld::BoardTiles() const {
    return ValuesIn<Piece>(*game().piecesContainer);
}
std::vector<TilePair> GameWorld::OpponentCopies() const {
    return ValuesIn<MyPiece>(*game().opponentsEndPiecesContainer);
}

MyPiece& GameWorld::HandTile(int index) const {
    // The index counts child nodes, those waiting to go included, so it matches a place in
    // PlayerHand() only while no such node is left.
    return *game().myPiecesContainer->child(index).GetComponent<MyPiece>();
}

engine::Vec2 GameWorld::HandTilePoint(int index) const {
    return HandTile(index).rect().WorldPosition().xy();
}

std::string GameWorld::Text(const std::string& code) const {
    return GameTextsContainer::Instance->texts_.GetText(GameManager::Instance->language_, code);
}

} // namespace testing_support
