// Interim theme, options and rate operations of the round controller, until the windows'
// own components exist: selecting an owned theme, storing it, and showing or hiding the two
// windows found by name.
#include "app/GameManager.h"
#include "board/DraggingPiece.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/OpponentsMovingPiece.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "round/Game.h"

namespace {

// A name that is not found leaves the scene as it is.
void SetWindowShown(engine::World& world, const char* name, bool shown) {
    if (engine::Node* window = world.sceneRoot().FindDescendant(name)) {
        window->SetActive(shown);
    }
}

// Visits direct children only and skips those without a T, so a container may hold other nodes
// too.
template <class T> void ThemeEach(engine::Node& container) {
    for (int i = 0; i < container.childCount(); ++i) {
        if (T* tile = container.child(i).GetComponent<T>()) {
            tile->SetTheme();
        }
    }
}

} // namespace

// An index out of range or a theme not yet acquired is ignored. The index is set before SetTheme,
// which stores it.
void Game::PressThemeButton(int themeIndex) {
    GameManager& gm = *GameManager::Instance;
    const auto index = static_cast<std::size_t>(themeIndex);
    if (themeIndex >= 0 && index < gm.themes.size() && gm.themes[index].acquired) {
        gm.themeIndex_ = themeIndex;
        SetTheme();
    }
}

// Restyles the tiles now on the table, container by container, then stores the current index even
// if it has not changed. Each container is paired with the component its tiles carry; the wrong
// type would silently skip them.
void Game::SetTheme() {
    ThemeEach<Piece>(*piecesContainer);
    ThemeEach<OponentsPiece>(*opponentsPiecesContainer);
    ThemeEach<MyPiece>(*opponentsEndPiecesContainer);
    ThemeEach<MyPiece>(*myPiecesContainer);
    ThemeEach<RemainingPiece>(*remainingPieceContainer);
    ThemeEach<DraggingPiece>(*draggingPieceContainer);
    ThemeEach<OpponentsMovingPiece>(*opponentsMovingPieceContainer);
    world().prefs().SetInt(GameManager::PP_theme_______________,
                           GameManager::Instance->themeIndex_);
    world().prefs().Save();
}

void Game::PressOptionsButton() {
    StartRoutine(CR_EnableOptionsWindow(true));
}

void Game::PressCloseOptionsButton() {
    StartRoutine(CR_EnableOptionsWindow(false));
}

// Nothing is awaited, so the window switches in one step; the co_return is what makes this a
// coroutine that StartRoutine can take.
engine::Routine Game::CR_EnableOptionsWindow(bool enable) {
    SetWindowShown(world(), "OptionsWindow", enable);
    co_return;
}

void Game::EnableRateWindow(bool enable) {
    StartRoutine(CR_EnableRateWindow(enable));
}

engine::Routine Game::CR_EnableRateWindow(bool enable) {
    SetWindowShown(world(), "RateWindow", enable);
    co_return;
}
