#include "support/GameFixture.h"
#include "app/GameManager.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "round/Game.h"
#include "scenes/GameScene.h"
#include "scenes/ManagerObject.h"
#include "texts/GameTextsContainer.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace testing_support {

uint8_t QueuedBytes::NextByte() {
    if (queue_.empty()) {
        return rest_.NextByte();
    }
    const uint8_t b = queue_.front();
    queue_.pop_front();
    return b;
}

namespace {

bool SameTile(const TilePair& a, const TilePair& b) {
    return (a[0] == b[0] && a[1] == b[1]) || (a[0] == b[1] && a[1] == b[0]);
}

std::vector<TilePair> GeneratedSet() {
    std::vector<TilePair> set;
    for (int32_t a = 0; a <= 6; ++a) {
        for (int32_t b = a; b <= 6; ++b) {
            set.push_back({a, b});
        }
    }
    return set;
}

template <class T> std::vector<TilePair> ValuesIn(const engine::Node& container) {
    std::vector<TilePair> out;
    for (int i = 0; i < container.childCount(); ++i) {
        const engine::Node& child = container.child(i);
        if (const T* tile = child.GetComponent<T>(); tile && !child.IsDestroyRequested()) {
            out.push_back(tile->values_);
        }
    }
    return out;
}

} // namespace

std::vector<uint8_t> BytesForDeck(const std::vector<TilePair>& deck) {
    std::vector<TilePair> current = GeneratedSet();
    std::vector<uint8_t> bytes;
    for (std::size_t n = current.size(); n > 1; --n) {
        const TilePair& wanted = deck[n - 1];
        const auto it = std::find_if(current.begin(), current.begin() + static_cast<long>(n),
                                     [&](const TilePair& t) { return SameTile(t, wanted); });
        if (it == current.begin() + static_cast<long>(n)) {
            throw std::invalid_argument("the deck repeats a tile or misses one");
        }
        const auto k = static_cast<std::size_t>(it - current.begin());
        bytes.push_back(static_cast<uint8_t>(k));
        std::swap(current[k], current[n - 1]);
    }
    return bytes;
}

std::vector<TilePair> Deck(const std::vector<TilePair>& player,
                           const std::vector<TilePair>& opponent,
                           const std::vector<TilePair>& stockFirst) {
    std::vector<TilePair> unused;
    for (const TilePair& t : GeneratedSet()) {
        const auto named = [&](const std::vector<TilePair>& part) {
            return std::any_of(part.begin(), part.end(),
                               [&](const TilePair& d) { return SameTile(d, t); });
        };
        if (!named(player) && !named(opponent) && !named(stockFirst)) {
            unused.push_back(t);
        }
    }
    std::size_t next = 0;
    std::vector<TilePair> deck;
    // Each hand is padded to seven with the unnamed tiles in generation order.
    for (const auto* part : {&player, &opponent}) {
        deck.insert(deck.end(), part->begin(), part->end());
        for (std::size_t i = part->size(); i < 7; ++i) {
            deck.push_back(unused[next++]);
        }
    }
    deck.insert(deck.end(), stockFirst.begin(), stockFirst.end());
    deck.insert(deck.end(), unused.begin() + static_cast<long>(next), unused.end());
    return deck;
}

GameWorld::GameWorld(uint64_t seed, int width, int height) : bytes(seed), random(seed) {
    platform.facts.assetsDir = DOMINOES_TEST_ASSETS;
    world = std::make_unique<engine::World>(engine::WorldServices{&text, &audio, &platform, &prefs,
                                                                  &bytes, &random, &records,
                                                                  &savedGame},
                                            true);
    world->SetScreenPixels(width, height);
}

GameWorld::~GameWorld() {
    // The game checks its round value against the scene at every save in debug builds.
    for (const std::string& line : platform.logLines) {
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
    bytes.Push(BytesForDeck(Deck({{6, 6}}, {})));
    Start(pictures, mode);
    Frames(1);
}

Game& GameWorld::game() const {
    return *GameManager::Instance->game_.get();
}

void GameWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        world->Frame();
    }
}

bool GameWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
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
    Frames(holdFrames);
    Release(p);
    Frames(1);
}

void GameWorld::SetPlayerHand(const std::vector<TilePair>& tiles) {
    game().ReplaceHand(Player::PLAYER, tiles);
}

void GameWorld::SetOpponentHand(const std::vector<TilePair>& tiles) {
    game().ReplaceHand(Player::IA, tiles);
}

void GameWorld::SetStock(const std::vector<TilePair>& tiles) {
    game().ReplaceStock(tiles);
}

void GameWorld::SetFirstTile(const TilePair& first) {
    game().ClearBoard();
    game().LayTile(first, Branch::FIRST).SetAlpha(1);
}

void GameWorld::Lay(const std::vector<std::pair<TilePair, Branch>>& tiles) {
    for (const auto& [values, branch] : tiles) {
        game().LayTile(values, branch).SetAlpha(1);
    }
}

std::vector<TilePair> GameWorld::PlayerHand() const {
    return ValuesIn<MyPiece>(*game().myPiecesContainer);
}
std::vector<TilePair> GameWorld::OpponentHand() const {
    return ValuesIn<OponentsPiece>(*game().opponentsPiecesContainer);
}
std::vector<TilePair> GameWorld::OpponentCopies() const {
    return ValuesIn<MyPiece>(*game().opponentsEndPiecesContainer);
}

MyPiece& GameWorld::HandTile(int index) const {
    return *game().myPiecesContainer->child(index).GetComponent<MyPiece>();
}

engine::Vec2 GameWorld::HandTilePoint(int index) const {
    return HandTile(index).rect().WorldPosition().xy();
}

std::string GameWorld::Text(const std::string& code) const {
    return GameTextsContainer::Instance->texts_.GetText(GameManager::Instance->language_, code);
}

} // namespace testing_support
