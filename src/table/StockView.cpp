/*
 * Runs drawing from the stock, for the player by taps and for the opponent by timed routines with
 * the window left invisible. Each draw is first submitted to the match, whose events say what
 * comes next. AfterDraw then waits for or starts another draw, or closes the window, with the
 * drawer passing first if it still can't play. next_ carries the events across the routines in
 * between, and they are followed only at the closing step.
 */
#include "table/StockView.h"
#include "app/GameManager.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "table/Game.h"
#include "ui/WindowFade.h"
#include <cmath>
#include <utility>

namespace {
constexpr float kDegToRad = engine::kDegToRad;
} // namespace

RemainingPiece& StockView::AddStockTile(const TilePair& values, int slot) {
    engine::Node& made = game_.world().lifecycle().Instantiate(game_.stockTileTemplate,
                                                               *game_.remainingPieceContainer);
    RemainingPiece& tile = made.GetComponent<RemainingPiece>()->Initialize(
        values, [this, slot](const TilePair&) { PlayerTakeNewPiece(slot); });
    // The list is indexed by stock index later, so tiles must be added in slot order from 0.
    game_.remainingPieces_.push_back(&tile);
    return tile;
}

engine::Routine StockView::CR_EnableRemainingWindow(ForWho forWho) {
    game_.SetInteractable(false);
    RemainingPiecesWindow& window = *game_.remainingPiecesWindow;
    window.node().SetActive(true);
    window.DisableControls();
    const bool opening = forWho != ForWho::CLOSE;
    if (opening) {
        const Player drawer = forWho == ForWho::IA ? Player::IA : Player::PLAYER;
        game_.GiveTurn(drawer);
        game_.saves().SaveMatch();
        game_.turns().SetTurnMarks(drawer, false);
        window.SetTitleText(forWho == ForWho::IA);
        if (forWho == ForWho::IA) { // the opponent draws unseen
            window.CG->alpha = 0;
            window.DisableControls();
            game_.roundRoutines().Start(game_, CR_IApicksPieces());
            co_return;
        }
    } else if (window.CG->alpha < 1) {
        // The opponent's window was left at alpha 0, so there is nothing to fade and the events
        // are followed at once. next_ is emptied before they are, so whatever they lead to can
        // fill it afresh.
        game_.FollowEvents(std::exchange(next_, {}));
        co_return;
    }
    co_await ui::CR_FadeWindow(opening, window.CG);
    if (opening) {
        window.EnableControls();
    } else {
        game_.FollowEvents(std::exchange(next_, {}));
    }
}

void StockView::PlayerTakeNewPiece(int slot) {
    const MoveResult drawn = game_.live().Submit(Player::PLAYER, Draw{slot});
    if (!drawn.ok()) {
        game_.world().Log("a draw the match refuses: " + std::string(RefusalText(drawn.refusal)));
        return;
    }
    const Drew& drew = std::get<Drew>(drawn.events.front());
    if (RoundEvents* events = game_.Events()) {
        events->OnDraw(Player::PLAYER, drew.stockIndex, drew.tile);
    }
    game_.hand().CreateHandTile(*game_.myPiecesContainer, drew.tile, true);
    game_.saves().SaveMatch();
    game_.hand().SetPiecesStatus(false);
    // The first event is the draw itself; only what follows it decides the next step.
    AfterDraw(Player::PLAYER, {drawn.events.begin() + 1, drawn.events.end()});
}

void StockView::AfterDraw(Player drawer, std::vector<MatchEvent> next) {
    const auto* turn = next.empty() ? nullptr : std::get_if<TurnTo>(&next.front());
    if (turn != nullptr && turn->due == Due::DRAW) {
        if (drawer == Player::IA) {
            game_.roundRoutines().Start(game_, CR_IApicksPieces());
        }
        return; // the player's window stays open for the next tap
    }
    if (turn != nullptr && turn->due == Due::PASS) {
        // The drawer has nothing to play: it passes, as the table has always shown it, before
        // the window closes; the opponent is not told.
        next = game_.PassTurn(turn->side, false);
    }
    next_ = std::move(next);
    game_.roundRoutines().Start(game_, CR_EnableRemainingWindow(ForWho::CLOSE));
}

engine::Routine StockView::CR_IApicksPieces() {
    game_.SetInteractable(false);
    game_.remainingPiecesWindow->DisableControls();
    co_await engine::Seconds{1.0f};
    const MatchMove pick =
        game_.live().OpponentMove(game_.world().random(), game_.world().strongRandom());
    const MoveResult drawn = game_.live().Submit(Player::IA, pick);
    const Drew* drew = drawn.ok() ? std::get_if<Drew>(&drawn.events.front()) : nullptr;
    if (drew == nullptr) { // the callers check the stock first; never wait on an empty one
        game_.world().Log("the opponent's draw the match refuses: " +
                          std::string(RefusalText(drawn.refusal)));
        // Without a draw there are no events to go on with, so the match is asked for what comes
        // next and the window closes in the usual way.
        next_ = game_.live().Proceed();
        game_.roundRoutines().Start(game_, CR_EnableRemainingWindow(ForWho::CLOSE));
        co_return;
    }
    game_.remainingPieces_[static_cast<std::size_t>(drew->stockIndex)]->MarkUsed();
    if (RoundEvents* events = game_.Events()) {
        events->OnDraw(Player::IA, drew->stockIndex, drew->tile);
    }
    // Kept while the tile flies, as the table goes on only after it has landed.
    next_.assign(drawn.events.begin() + 1, drawn.events.end());
    game_.roundRoutines().Start(game_, CR_IATakeNewPiece(drew->tile));
}

engine::Routine StockView::CR_IATakeNewPiece(TilePair values) {
    engine::Node& copy = game_.world().lifecycle().Instantiate(
        game_.stockTileTemplate, *game_.opponentsTakingPieceContainer);
    if (auto* tile = copy.GetComponent<RemainingPiece>()) {
        tile->values_ = values;
        if (tile->CG) {
            tile->CG->SetLive(false); // it only flies; it takes no tap
        }
    }
    engine::Handle<engine::Node> flying = copy.handle();
    const engine::Vec2 size = game_.RT->Size();
    const float w = size.x, h = size.y;
    const engine::Vec2 c{-w / 2, h / 2};
    const float a = w / 2, b = h / 2;
    const auto goOn = [flying] {
        return static_cast<bool>(flying);
    };
    // A quarter of the ellipse around c, from near its lowest point to its right-hand one, in
    // half a second (the last step may pass its end a little, as it always has).
    co_await engine::TweenSteps(
        0.5f, std::nullopt,
        [&](const engine::TweenStep& s) {
            // The angle goes from -89 to 0 degrees, stopping short of -90, where the tangent has
            // no value. With a table 1920 by 1080, c is (-960, 540) and the copy moves from about
            // (-951, 0) to (0, 540) as k rises from about -57 to 0. Meanwhile the tile turns from
            // 180 degrees to 0.
            const float theta = (89 * s.raw - 89) * kDegToRad;
            const float k = std::tan(theta);
            const float r = std::sqrt(b * b + a * a * k * k);
            copy.rect().SetLocalPosition({c.x + a * b / r, c.y + a * b * k / r, 0});
            copy.rect().rotation = 180 - 180 * s.raw;
        },
        engine::TweenPace().GoOnWhile(goOn));
    co_await engine::EndOfFrame{};
    // If the node has gone meanwhile, copy refers to nothing and must not be touched; the hand,
    // the save and the next step are then left out too.
    if (!goOn()) {
        co_return;
    }
    copy.Destroy();
    game_.opponent().AddOpponentTile(values);
    game_.saves().SaveMatch();
    AfterDraw(Player::IA, std::exchange(next_, {}));
}
