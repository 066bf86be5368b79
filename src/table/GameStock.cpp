// Drawing from the stock: the stock window, the player's taps and the opponent's picks.
#include "app/GameManager.h"
#include "board/MyPiece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "table/Game.h"
#include "round/Shuffle.h"
#include "ui/WindowFade.h"
#include <cmath>

namespace {
constexpr float kDegToRad = engine::kDegToRad;

// What the stock window leads to once it closes after a draw.
DominoeAction ActionAfter(const HandOver& h) {
    // Checked first because the side does not matter once the round is over. Callers deal with
    // Next::DRAW themselves before they get here.
    if (h.next == Next::END_ROUND) {
        return DominoeAction::END_ROUND;
    }
    return h.side == Player::PLAYER ? DominoeAction::PLAYER_TURN : DominoeAction::IA_TURN;
}
} // namespace

void Game::PerformAction(DominoeAction action) {
    switch (action) {
    case DominoeAction::NOTHING:
        break;
    case DominoeAction::PLAYER_TURN:
        SetTurn(Player::PLAYER);
        break;
    case DominoeAction::IA_TURN:
        SetTurn(Player::IA);
        break;
    case DominoeAction::END_ROUND:
        EndRound();
        break;
    }
}

// Opens the window for a drawer, or with CLOSE fades it out and then performs nextAction. When
// opening, nextAction is not used.
engine::Routine Game::CR_EnableRemainingWindow(ForWho forWho, DominoeAction nextAction) {
    SetInteractable(false);
    RemainingPiecesWindow& window = *remainingPiecesWindow;
    window.node().SetActive(true);
    window.DisableControls();
    const bool opening = forWho != ForWho::CLOSE;
    if (opening) {
        const Player drawer = forWho == ForWho::IA ? Player::IA : Player::PLAYER;
        // Saving also sets state_.turn to the drawer, so the saved round records whose draw is
        // pending.
        SaveMatch(drawer);
        SetTurnMarks(drawer, false);
        window.SetTitleText(forWho == ForWho::IA);
        if (forWho == ForWho::IA) { // the opponent draws unseen
            // The zero alpha also matters later: the CLOSE call finds the window below full alpha,
            // skips the fade and performs its action at once.
            window.CG->alpha = 0;
            window.DisableControls();
            StartRoutine(CR_IApicksPieces());
            co_return;
        }
    } else if (window.CG->alpha < 1) {
        PerformAction(nextAction);
        co_return;
    }
    const int serial = roundSerial_;
    // The fade gets a test for whether its round still stands. The same test follows the wait, so
    // that an old round's window cannot act on a new round.
    co_await ui::CR_FadeWindow(opening, window.CG, nullptr,
                               [this, serial] { return !RoundChanged(serial); });
    if (RoundChanged(serial)) {
        co_return;
    }
    if (opening) {
        window.EnableControls();
    } else {
        PerformAction(nextAction);
    }
}

void Game::PlayerTakeNewPiece(const TilePair& values) {
    // The opponent is told of the draw and the open ends, not of the tile drawn.
    SeenRivalDraw();
    // The tap brings only the tile's values, so its stock slot is looked up here; the search ends
    // at the first slot that ApplyDraw accepts.
    for (std::size_t i = 0; i < state_.stock.size(); ++i) {
        if (state_.stock[i].tile == values &&
            ApplyDraw(state_, Player::PLAYER, static_cast<int>(i))) {
            if (RoundEvents* events = Events()) {
                events->OnDraw(Player::PLAYER, static_cast<int>(i), values);
            }
            break;
        }
    }
    remainingPieceAmount -= 1;
    myPiecesAmount += 1;
    CreateHandTile(*myPiecesContainer, values, true);
    // Saved once the tile is both in the round value and in the hand on screen, since debug builds
    // compare the two while saving.
    SaveMatch(Player::PLAYER);
    SetPiecesStatus(false);
    const HandOver after = AfterDraw(Table(), Player::PLAYER);
    if (after.next == Next::DRAW) {
        return; // the window stays open for the next tap
    }
    AnnouncePass(after);
    StartRoutine(CR_EnableRemainingWindow(ForWho::CLOSE, ActionAfter(after)));
}

// Draws one tile for the opponent and hands it to CR_IATakeNewPiece, which starts this routine
// again while another draw is due.
engine::Routine Game::CR_IApicksPieces() {
    SetInteractable(false);
    remainingPiecesWindow->DisableControls();
    const int serial = roundSerial_;
    co_await engine::Seconds{1.0f};
    if (RoundChanged(serial)) {
        co_return;
    }
    std::vector<int> unused;
    for (std::size_t i = 0; i < state_.stock.size(); ++i) {
        if (!state_.stock[i].drawn) {
            unused.push_back(static_cast<int>(i));
        }
    }
    if (unused.empty()) { // the callers check the stock first; never wait on an empty one
        StartRoutine(CR_EnableRemainingWindow(ForWho::CLOSE, CanPlay(Player::PLAYER)
                                                                 ? DominoeAction::PLAYER_TURN
                                                                 : DominoeAction::END_ROUND));
        co_return;
    }
    // The first index after the shuffle is the pick. One index serves both state_.stock and
    // remainingPieces_, so the two lists must keep the same order.
    ByteShuffle(unused, world().strongRandom());
    RemainingPiece& picked = *remainingPieces_[static_cast<std::size_t>(unused.front())];
    // From here the round value counts the tile as drawn, while the opponent's hand on screen
    // receives it only after the flight.
    ApplyDraw(state_, Player::IA, unused.front());
    picked.MarkUsed();
    if (RoundEvents* events = Events()) {
        events->OnDraw(Player::IA, unused.front(), picked.values_);
    }
    StartRoutine(CR_IATakeNewPiece(picked.values_));
}

// The values are taken by copy, so they outlive the routine that started this one.
engine::Routine Game::CR_IATakeNewPiece(TilePair values) {
    remainingPieceAmount -= 1;
    engine::Node& copy =
        world().lifecycle().Instantiate(stockTileTemplate, *opponentsTakingPieceContainer);
    if (auto* tile = copy.GetComponent<RemainingPiece>()) {
        tile->values_ = values;
        if (tile->CG) {
            tile->CG->SetLive(false); // it only flies; it takes no tap
        }
    }
    engine::Handle<engine::Node> flying = copy.handle();
    const engine::Vec2 size = RT->Size();
    const float w = size.x, h = size.y;
    const engine::Vec2 c{-w / 2, h / 2};
    const float a = w / 2, b = h / 2;
    const double start = time();
    const int serial = roundSerial_;
    while (true) {
        // A quarter of the ellipse around c, from near its lowest point to its right-hand one.
        const float t = static_cast<float>((time() - start) * 2);
        // The angle runs from -89 to 0 degrees in half a second. It starts one degree short of
        // -90, where the tangent has no finite value.
        const float theta = (89 * t - 89) * kDegToRad;
        const float k = std::tan(theta);
        const float r = std::sqrt(b * b + a * a * k * k);
        // Polar form of the ellipse. With a size of 800 by 600, c is (-400, 300): at t = 0 the
        // tile is near (-395, 0), and at t = 1, where k = 0 and r = b, it is at (0, 300).
        copy.rect().SetLocalPosition({c.x + a * b / r, c.y + a * b * k / r, 0});
        copy.rect().rotation = 180 - 180 * t;
        co_await engine::EndOfFrame{};
        // Checked after each wait and before copy is touched again, because the node may have been
        // destroyed in between.
        if (RoundChanged(serial) || !flying) {
            co_return;
        }
        if (t >= 1) {
            break;
        }
    }
    copy.Destroy();
    opponentsPiecesAmount += 1;
    // Added before the save, so that hand and round value agree again when the match is written.
    AddOpponentTile(values);
    SaveMatch(Player::IA);
    const HandOver after = AfterDraw(Table(), Player::IA);
    if (after.next == Next::DRAW) {
        // Still no tile to play and stock left to draw: the next pick starts without closing the
        // window.
        StartRoutine(CR_IApicksPieces());
        co_return;
    }
    AnnouncePass(after);
    StartRoutine(CR_EnableRemainingWindow(ForWho::CLOSE, ActionAfter(after)));
}
