/*
 * Puts the options window, the theme choice and the rate prompt over the table. A pressed theme is
 * either owned and selected at once, or affordable and offered for purchase; both ways end in
 * SelectTheme, which repaints the tiles and stores the index through SetTheme. The options window
 * opens and closes in one routine that runs on the window itself, with ApplyPause called as it is
 * shown and again once it is hidden. The rate prompt keeps two pieces of state, a due flag and a
 * follow-up call, and each is emptied as it is used.
 */
#include "table/TableWindows.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/DraggingPiece.h"
#include "board/MatchResultPanel.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/OpponentsMovingPiece.h"
#include "board/PassBubble.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "engine/PauseGroup.h"
#include "engine/Ui.h"
#include "table/Game.h"
#include "texts/GameTextsContainer.h"
#include "ui/OptionsWindow.h"
#include "ui/PauseVeil.h"
#include "ui/RateWindow.h"
#include "ui/ThemeOffer.h"
#include "ui/WindowFade.h"
#include <utility>

namespace {

bool IsBoardDecoration(const engine::Node& child) {
    return child.name().find("Background") != std::string::npos ||
           child.name().find("Indicators") != std::string::npos || child.tag() == "Indicator";
}

// Repaints the direct children of the container that carry a Tile component and passes over the
// rest. A null container is allowed, so a table without one of them still changes theme.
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

void TableWindows::HideWindows() {
    HideOptionsWindow();
    if (game_.rateWindow) {
        game_.rateWindow->node().SetActive(false);
    }
    game_.remainingPiecesWindow->node().SetActive(false);
    game_.endRoundWindow->SetActive(false);
    if (game_.matchResultPanel) {
        game_.matchResultPanel->Hide();
    }
}

void TableWindows::PressThemeButton(int themeIndex) {
    GameManager* gm = game_.manager;
    // No manager, or an index for which it gives no theme, ends the press here with nothing
    // changed.
    Theme* theme = gm ? gm->SelectableTheme(themeIndex) : nullptr;
    if (theme == nullptr) {
        return;
    }
    if (theme->acquired) {
        SelectTheme(themeIndex);
        return;
    }
    // The comparison is strict, so a price equal to the balance still passes: 50 diamonds are
    // enough for a theme at 50.
    if (theme->price > gm->diamonds_) {
        return; // refused silently in the game
    }
    // A purchase asks first, showing the theme's tiles and price; only Buy spends the diamonds.
    auto buy = [game = game_.handle<Game>(), themeIndex] {
        // The answer may come much later, so the game is looked up again through its handle and
        // checked before use. If BuyConfirmed returns false, the current theme stays.
        Game* g = game.get();
        if (g != nullptr && g->manager != nullptr && g->manager->BuyConfirmed(themeIndex)) {
            g->windows().SelectTheme(themeIndex);
        }
    };
    ThemeOffer* offer = game_.optionsWindow != nullptr ? game_.optionsWindow->themeOffer : nullptr;
    if (offer != nullptr) {
        offer->Offer(themeIndex, buy);
    } else {
        // With no offer panel to ask through, the purchase is tried straight away.
        buy();
    }
}

// The table takes the theme at once: every tile on it, face up or down.
void TableWindows::SelectTheme(int themeIndex) {
    // Must come before SetTheme, which writes this index to the preferences.
    game_.manager->themeIndex_ = themeIndex;
    if (game_.optionsWindow != nullptr) {
        game_.optionsWindow->UpdateButtons();
    }
    SetTheme();
}

void TableWindows::SetTheme() {
    // Only the board's container is searched with decorations skipped; the others are taken as
    // they are.
    SetThemeOfTiles<Piece>(game_.piecesContainer, true);
    SetThemeOfTiles<OponentsPiece>(game_.opponentsPiecesContainer, false);
    // The opponent's hand face up, kept for the round's end.
    SetThemeOfTiles<MyPiece>(game_.opponentsEndPiecesContainer, false);
    SetThemeOfTiles<MyPiece>(game_.myPiecesContainer, false);
    SetThemeOfTiles<RemainingPiece>(game_.remainingPieceContainer, false);
    SetThemeOfTiles<RemainingPiece>(game_.opponentsTakingPieceContainer, false);
    SetThemeOfTiles<DraggingPiece>(game_.draggingPieceContainer, false);
    SetThemeOfTiles<OpponentsMovingPiece>(game_.opponentsMovingPieceContainer, false);
    if (game_.manager != nullptr) {
        game_.world().prefs().SetInt(GameManager::PP_theme_______________,
                                     game_.manager->themeIndex_);
        game_.world().prefs().Save();
    }
}

void TableWindows::PressOptionsButton() {
    if (game_.optionsWindow == nullptr) {
        return;
    }
    // The window runs its own fades, as the play behind it stands still from now on.
    game_.optionsWindow->node().SetActive(true);
    game_.ApplyPause();
    game_.optionsWindow->StartRoutine(CR_EnableOptionsWindow(true));
}

void TableWindows::PressCloseOptionsButton() {
    if (game_.optionsWindow != nullptr && game_.optionsWindow->node().activeSelf()) {
        game_.optionsWindow->StartRoutine(CR_EnableOptionsWindow(false));
    }
}

void TableWindows::ToggleOptionsWindow() {
    if (game_.optionsWindow == nullptr) {
        return;
    }
    if (!game_.optionsWindow->node().activeSelf()) {
        PressOptionsButton();
    } else if (game_.optionsWindow->CG != nullptr && game_.optionsWindow->CG->interactable) {
        // While a fade runs the group is not live, so a press in the middle of it starts no
        // second, opposing fade.
        PressCloseOptionsButton();
    }
}

// Opening and closing share this path: input off, fade, then either input on again or the window
// hidden. The window has to be active during both fades, so closing deactivates it only after the
// wait.
engine::Routine TableWindows::CR_EnableOptionsWindow(bool enable) {
    OptionsWindow* window = game_.optionsWindow;
    if (window == nullptr) {
        co_return;
    }
    window->node().SetActive(true);
    if (enable) {
        // Filled in before the fade starts, so the window does not appear with old contents.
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

void TableWindows::HideOptionsWindow() {
    if (game_.optionsWindow != nullptr) {
        game_.optionsWindow->node().SetActive(false);
    }
    // Runs even without an options window, as HideWindows also comes through here.
    game_.ApplyPause();
}

void TableWindows::EnableRateWindow(bool enable) {
    if (enable) {
        OfferRatePrompt();
        return;
    }
    game_.StartRoutine(CR_EnableRateWindow(false));
    // The stored call is taken out before it runs, so it runs once, and a new one it sets through
    // AfterRate is not wiped afterwards.
    if (auto then = std::exchange(afterRate_, nullptr)) {
        then();
    }
}

// Returns true only when the prompt is started now, so a caller can tell whether there is an
// answer to wait for.
bool TableWindows::OfferRatePrompt() {
    // No store to rate the game on (a desktop or browser build): nothing to ask, nothing kept.
    if (game_.manager == nullptr || !game_.manager->HasStoreListing()) {
        return false;
    }
    auto& prefs = game_.world().prefs();
    // A missing entry reads as 0, which means not shown yet.
    if (prefs.GetInt(GameManager::PP_rateWindowShown_____, 0) != 0) {
        return false;
    }
    game_.StartRoutine(CR_EnableRateWindow(true));
    // Marked as soon as it shows, so leaving the app with the prompt open still counts.
    prefs.SetInt(GameManager::PP_rateWindowShown_____, 1);
    prefs.Save();
    return true;
}

engine::Routine TableWindows::CR_EnableRateWindow(bool enable) {
    (void)enable; // both answers and the offer show the prompt at once; the buttons hide it
    if (game_.rateWindow != nullptr) {
        game_.rateWindow->node().SetActive(true);
    }
    game_.ApplyPause(); // a new match's deal waits for the answer
    // The wait is measured in game time and lasts at least one frame, even if the fade time were
    // zero.
    const double start = game_.time();
    co_await engine::NextFrame{};
    while (game_.time() - start < ui::kWindowFadeSeconds) {
        co_await engine::NextFrame{};
    }
}

// Drops the flag and the stored call together, so neither carries over to a later match.
void TableWindows::ForgetRate() {
    rateDue_ = false;
    afterRate_ = nullptr;
}

// Reading clears the flag: a second call gives false until RateAfterResult sets it again.
bool TableWindows::TakeRateDue() {
    return std::exchange(rateDue_, false);
}
