// The round controller's themes, options window and rate prompt.
#include "app/GameManager.h"
#include "board/DraggingPiece.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/OpponentsMovingPiece.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "engine/PauseGroup.h"
#include "engine/Ui.h"
#include "table/Game.h"
#include "ui/OptionsWindow.h"
#include "ui/PauseVeil.h"
#include "ui/RateWindow.h"
#include "ui/ThemeOffer.h"
#include "ui/WindowFade.h"
#include <utility>

namespace {

// Markers and backdrops share the board container with the tiles.
bool IsBoardDecoration(const engine::Node& child) {
    return child.name().find("Background") != std::string::npos ||
           child.name().find("Indicators") != std::string::npos || child.tag() == "Indicator";
}

template <class Tile> void SetThemeOfTiles(engine::Node* container, bool skipDecorations) {
    if (container == nullptr) {
        return;
    }
    for (int i = 0; i < container->childCount(); ++i) {
        engine::Node& child = container->child(i);
        if (skipDecorations && IsBoardDecoration(child)) {
            continue;
        }
        if (Tile* tile = child.GetComponent<Tile>()) {
            tile->SetTheme();
        }
    }
}

void SetLive(engine::FadeGroup* group, bool live) {
    if (group != nullptr) {
        group->SetLive(live);
    }
}

} // namespace

void Game::PressThemeButton(int themeIndex) {
    GameManager* gm = GameManager::Instance;
    Theme* theme = gm ? gm->SelectableTheme(themeIndex) : nullptr;
    if (theme == nullptr) {
        return;
    }
    if (theme->acquired) {
        SelectTheme(themeIndex);
        return;
    }
    if (theme->price > gm->diamonds_) {
        return; // refused silently in the game
    }
    // A purchase asks first, showing the theme's tiles and price; only Buy spends the diamonds.
    auto buy = [game = handle<Game>(), themeIndex] {
        Game* g = game.get();
        if (g != nullptr && GameManager::Instance != nullptr &&
            GameManager::Instance->BuyConfirmed(themeIndex)) {
            g->SelectTheme(themeIndex);
        }
    };
    ThemeOffer* offer = optionsWindow != nullptr ? optionsWindow->themeOffer : nullptr;
    if (offer != nullptr) {
        offer->Offer(themeIndex, buy);
    } else {
        buy();
    }
}

// The table takes the theme at once: every tile on it, face up or down.
void Game::SelectTheme(int themeIndex) {
    GameManager::Instance->themeIndex_ = themeIndex;
    if (optionsWindow != nullptr) {
        optionsWindow->UpdateButtons();
    }
    SetTheme();
}

void Game::SetTheme() {
    SetThemeOfTiles<Piece>(piecesContainer, true);
    SetThemeOfTiles<OponentsPiece>(opponentsPiecesContainer, false);
    // The opponent's hand face up, kept for the round's end.
    SetThemeOfTiles<MyPiece>(opponentsEndPiecesContainer, false);
    SetThemeOfTiles<MyPiece>(myPiecesContainer, false);
    SetThemeOfTiles<RemainingPiece>(remainingPieceContainer, false);
    SetThemeOfTiles<RemainingPiece>(opponentsTakingPieceContainer, false);
    SetThemeOfTiles<DraggingPiece>(draggingPieceContainer, false);
    SetThemeOfTiles<OpponentsMovingPiece>(opponentsMovingPieceContainer, false);
    if (GameManager::Instance != nullptr) {
        world().prefs().SetInt(GameManager::PP_theme_______________,
                               GameManager::Instance->themeIndex_);
        world().prefs().Save();
    }
}

void Game::PressOptionsButton() {
    if (optionsWindow == nullptr) {
        return;
    }
    // The window runs its own fades, as the play behind it stands still from now on.
    optionsWindow->node().SetActive(true);
    ApplyPause();
    optionsWindow->StartRoutine(CR_EnableOptionsWindow(true));
}

void Game::PressCloseOptionsButton() {
    if (optionsWindow != nullptr && optionsWindow->node().activeSelf()) {
        optionsWindow->StartRoutine(CR_EnableOptionsWindow(false));
    }
}

void Game::ToggleOptionsWindow() {
    if (optionsWindow == nullptr) {
        return;
    }
    if (!optionsWindow->node().activeSelf()) {
        PressOptionsButton();
    } else if (optionsWindow->CG != nullptr && optionsWindow->CG->interactable) {
        PressCloseOptionsButton();
    }
}

engine::Routine Game::CR_EnableOptionsWindow(bool enable) {
    OptionsWindow* window = optionsWindow;
    if (window == nullptr) {
        co_return;
    }
    window->node().SetActive(true);
    if (enable) {
        window->Initialize();
    }
    SetLive(window->CG, false);
    co_await ui::CR_FadeWindow(enable, window->CG, window->backgroundCG);
    if (enable) {
        SetLive(window->CG, true);
        SetLive(window->optionsMenuOnlyMenuCG, true);
    } else {
        HideOptionsWindow();
    }
}

void Game::HideOptionsWindow() {
    if (optionsWindow != nullptr) {
        optionsWindow->node().SetActive(false);
    }
    ApplyPause();
}

void Game::OnFocusChanged(bool focused) {
    focusLost_ = !focused;
    ApplyPause();
}

void Game::ApplyPause() {
    if (pauseGroup != nullptr) {
        // Play stays still while "Paused" shows, until the player has seen the screen again.
        const auto shown = [](const engine::Component* window) {
            return window != nullptr && window->node().activeSelf();
        };
        pauseGroup->SetPaused(focusLost_ || (pauseVeil != nullptr && pauseVeil->IsShown()) ||
                              shown(optionsWindow) || shown(rateWindow));
    }
}

void Game::EnableRateWindow(bool enable) {
    if (enable) {
        OfferRatePrompt();
        return;
    }
    StartRoutine(CR_EnableRateWindow(false));
    if (auto then = std::exchange(afterRate_, nullptr)) {
        then();
    }
}

bool Game::OfferRatePrompt() {
    // No store to rate the game on (a desktop or browser build): nothing to ask, nothing kept.
    if (GameManager::Instance == nullptr || !GameManager::Instance->HasStoreListing()) {
        return false;
    }
    auto& prefs = world().prefs();
    if (prefs.GetInt(GameManager::PP_rateWindowShown_____, 0) != 0) {
        return false;
    }
    StartRoutine(CR_EnableRateWindow(true));
    // Marked as soon as it shows, so leaving the app with the prompt open still counts.
    prefs.SetInt(GameManager::PP_rateWindowShown_____, 1);
    prefs.Save();
    return true;
}

engine::Routine Game::CR_EnableRateWindow(bool enable) {
    (void)enable; // both answers and the offer show the prompt at once; the buttons hide it
    if (rateWindow != nullptr) {
        rateWindow->node().SetActive(true);
    }
    ApplyPause(); // a new match's deal waits for the answer
    const double start = time();
    co_await engine::NextFrame{};
    while (time() - start < ui::kWindowFadeSeconds) {
        co_await engine::NextFrame{};
    }
}
