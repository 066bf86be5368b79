/*
 * Both queries check the game's state first, then filter one container's children down to the live
 * ones.
 */
#include "scenes/PlayerView.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "table/Game.h"
#include "ui/PointerGestures.h"

namespace {

// Keeps child order and returns borrowed pointers, valid only while those children exist.
std::vector<engine::Node*> LiveChildren(const engine::Node& container) {
    std::vector<engine::Node*> live;
    for (int i = 0; i < container.childCount(); ++i) {
        engine::Node& child = container.child(i);
        if (ui::IsLive(&child)) {
            live.push_back(&child);
        }
    }
    return live;
}

} // namespace

std::vector<engine::Node*> LitHandTiles(const Game& game) {
    // A drag in progress empties the list even if the game is interactable.
    if (!game.isInteractable() || game.isDragging || !ui::IsLive(game.myPiecesContainer)) {
        return {};
    }
    return LiveChildren(*game.myPiecesContainer);
}

std::vector<engine::Node*> OpenStockTiles(const Game& game) {
    // The null test must precede node(), which is called through the window.
    if (!game.remainingPiecesWindow || !ui::IsLive(&game.remainingPiecesWindow->node()) ||
        !game.remainingPieceContainer) {
        return {};
    }
    return LiveChildren(*game.remainingPieceContainer);
}
