/*
 * Drives a live game into a heavy drag frame and keeps the pointer moving over it. BuildDragScene
 * boots the scene, runs frames until the hand is playable, swaps the board for a generated chain
 * of tiles, then presses a hand tile and moves it over the board. The two queue functions only add
 * a pointer event, so the caller has to run a frame after each. State lives in the world and in
 * the Game that TheGame looks up afresh through GameManager::Instance, so everything but the build
 * itself needs a scene already loaded.
 */
#include "DragScene.h"
#include "app/GameManager.h"
#include "board/DraggingPiece.h"
#include "board/MyPiece.h"
#include "board/Piece.h"
#include "scenes/GameScene.h"
#include "scenes/ManagerObject.h"
#include "table/Game.h"
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace bench {
namespace {

Game& TheGame() {
    Game* game = GameManager::Instance
                     ? GameManager::Instance->world().sceneRoot().GetComponentInChildren<Game>()
                     : nullptr;
    // Covers both a missing manager and a scene without a Game.
    if (!game) {
        throw std::runtime_error("the game scene has no round controller");
    }
    return *game;
}

// An Euler circuit of the double-six set (every number has even degree), as a chain of tiles
// each oriented so its B half meets the next tile's A half.
std::vector<TilePair> FullChain() {
    // Kept symmetric, because tile 2-5 is the same tile as 5-2; a double sets one cell twice.
    std::array<std::array<bool, 7>, 7> used{};
    std::vector<int32_t> stack{6}, circuit;
    while (!stack.empty()) {
        const int32_t v = stack.back();
        int32_t next = -1;
        for (int32_t w = 0; w <= 6 && next < 0; ++w) {
            if (!used[static_cast<size_t>(v)][static_cast<size_t>(w)]) {
                next = w;
            }
        }
        // A number with no unused tile left is final in the circuit, so it moves there from the
        // stack. Backing up this way splices in loops that the first walk missed. The 28 tiles
        // give 29 numbers, starting and ending with 6.
        if (next < 0) {
            circuit.push_back(v);
            stack.pop_back();
            continue;
        }
        used[static_cast<size_t>(v)][static_cast<size_t>(next)] = true;
        used[static_cast<size_t>(next)][static_cast<size_t>(v)] = true;
        stack.push_back(next);
    }
    std::vector<TilePair> chain;
    for (size_t i = 0; i + 1 < circuit.size(); ++i) {
        chain.push_back({circuit[i], circuit[i + 1]});
    }
    return chain;
}

void ClearBoard(engine::World& world, Game& game) {
    // Counts down so that destroying a child does not shift the indexes still to be visited.
    // Children without a Piece stay.
    for (int i = game.piecesContainer->childCount() - 1; i >= 0; --i) {
        engine::Node& child = game.piecesContainer->child(i);
        if (child.GetComponent<Piece>()) {
            world.lifecycle().DestroyImmediate(child);
        }
    }
    game.pieceStructure = PieceStructure{};
}

void Lay(Game& game, const TilePair& values, Branch branch) {
    Piece& tile = game.board().CreateBoardTile(values);
    // Asks only whether the tile fits somewhere, not whether it fits the given branch; the
    // caller's order has to guarantee that.
    if (game.pieceStructure.WherePlace(values) == Branch::NONE) {
        throw std::logic_error("the chain does not fit the board");
    }
    game.board().AddPiece(tile, branch);
    tile.SetAlpha(1);
}

// The middle tile first, then the two halves of the chain alternately, as a game grows.
void LayFullBoard(engine::World& world, Game& game) {
    ClearBoard(world, game);
    const std::vector<TilePair> chain = FullChain();
    const int mid = static_cast<int>(chain.size()) / 2;
    Lay(game, chain[static_cast<size_t>(mid)], Branch::FIRST);
    // With 28 tiles mid is 14: the right side takes tiles 15 to 27 and the left 13 to 0, so step
    // 14 lays a left tile only.
    for (int step = 1; mid - step >= 0 || mid + step < static_cast<int>(chain.size()); ++step) {
        if (mid + step < static_cast<int>(chain.size())) {
            Lay(game, chain[static_cast<size_t>(mid + step)], Branch::RIGHT);
        }
        if (mid - step >= 0) {
            Lay(game, chain[static_cast<size_t>(mid - step)], Branch::LEFT);
        }
    }
}

int BoardTiles(const Game& game) {
    int n = 0;
    for (int i = 0; i < game.piecesContainer->childCount(); ++i) {
        n += game.piecesContainer->child(i).GetComponent<Piece>() ? 1 : 0;
    }
    return n;
}

engine::Vec2 BoardPoint(engine::World& world, float dx, float dy = 0) {
    // Read at each call, so the point follows the container when it moves.
    const engine::Vec2 c = TheGame().piecesContainer->rect().WorldPosition().xy();
    return world.screen().WorldToPixel({c.x + dx, c.y + dy});
}

// A hand tile that takes a press (tiles that do not fit the board are inert).
engine::Vec2 LiveHandTile(engine::World& world, const Game& game) {
    for (int i = 0; i < game.myPiecesContainer->childCount(); ++i) {
        engine::Node& tile = game.myPiecesContainer->child(i);
        const engine::Vec2 p = world.screen().WorldToPixel(tile.rect().WorldPosition().xy());
        const engine::PointerTarget* target = world.input().TargetAt(p);
        // The hit test must return the tile's own node; a tile that is covered or inert at its
        // position is skipped.
        if (target && &target->node() == &tile) {
            return p;
        }
    }
    throw std::runtime_error("no hand tile takes a press");
}

} // namespace

DragSceneInfo BuildDragScene(engine::World& world) {
    world.lifecycle().BeginBuild();
    BuildManagerObject(world, world.sceneRoot());
    world.lifecycle().EndBuild();
    RegisterGameScene(world);
    world.scenes().LoadScene("Game");
    world.scenes().ApplyPendingScene();
    // The opening may be the opponent's: play on until the hand takes a press.
    for (int i = 0; i < 3000; ++i) {
        world.Frame();
        const Game* game =
            GameManager::Instance->world().sceneRoot().GetComponentInChildren<Game>();
        if (game && game->isInteractable() && game->myPiecesContainer->childCount() > 0) {
            break;
        }
    }
    Game& game = TheGame();
    // The loop also ends after 3000 frames without a turn, so its condition is tested again.
    if (!game.isInteractable() || game.myPiecesContainer->childCount() == 0) {
        throw std::runtime_error("the player's turn never came");
    }
    LayFullBoard(world, game);
    // Gives the hand a frame to react to the new board before a tile that takes a press is looked
    // for.
    world.Frame();
    world.input().QueuePointer({engine::PointerEvent::Type::Down, LiveHandTile(world, game)});
    world.Frame();
    world.input().QueuePointer({engine::PointerEvent::Type::Move, BoardPoint(world, 0)});
    for (int i = 0; i < 30; ++i) { // the board container settles on the new chain
        world.Frame();
    }
    return {BoardTiles(game), StillDragging()};
}

bool StillDragging() {
    const Game& game = TheGame();
    return game.isDragging && game.draggingPieceContainer->GetComponentInChildren<DraggingPiece>();
}

void QueueDragMove(engine::World& world, long frame) {
    world.input().QueuePointer(
        {engine::PointerEvent::Type::Move, BoardPoint(world, frame % 2 ? 150.0f : -150.0f)});
}

void QueueDragSweep(engine::World& world, long frame) {
    constexpr float kTurn = 6.2831853f;
    // The remainder is taken before the conversion to float, so a long run loses no precision.
    // Vertical motion runs at twice the horizontal rate, which draws a figure of eight: frame 30
    // is at about (297, 260) from the centre, frame 60 at (420, 0).
    const float t = float(frame % 240) / 240.0f;
    world.input().QueuePointer(
        {engine::PointerEvent::Type::Move,
         BoardPoint(world, 420.0f * std::sin(kTurn * t), 260.0f * std::sin(2 * kTurn * t))});
}

} // namespace bench
