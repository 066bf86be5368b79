// Drawing from the stock: the stock window, the player's taps and the opponent's picks.
#include "app/GameManager.h"
#include "board/MyPiece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "table/Game.h"
#include "ui/WindowFade.h"
#include <cmath>
#include <utility>

namespace {
constexpr float kDegToRad = engine::kDegToRad;
} // namespace

engine::Routine Game::CR_EnableRemainingWindow(ForWho forWho) {
    SetInteractable(false);
    RemainingPiecesWindow& window = *remainingPiecesWindow;
    window.node().SetActive(true);
    window.DisableControls();
    const bool opening = forWho != ForWho::CLOSE;
    if (opening) {
        const Player drawer = forWho == ForWho::IA ? Player::IA : Player::PLAYER;
        GiveTurn(drawer);
        SaveMatch();
        SetTurnMarks(drawer, false);
        window.SetTitleText(forWho == ForWho::IA);
        if (forWho == ForWho::IA) { // the opponent draws unseen
            window.CG->alpha = 0;
            window.DisableControls();
            StartRoutine(CR_IApicksPieces());
            co_return;
        }
    } else if (window.CG->alpha < 1) {
        FollowEvents(std::exchange(next_, {}));
        co_return;
    }
    const int serial = roundSerial_;
    co_await ui::CR_FadeWindow(opening, window.CG, nullptr,
                               [this, serial] { return !RoundChanged(serial); });
    if (RoundChanged(serial)) {
        co_return;
    }
    if (opening) {
        window.EnableControls();
    } else {
        FollowEvents(std::exchange(next_, {}));
    }
}

void Game::PlayerTakeNewPiece(int slot) {
    const MoveResult drawn = match_.Submit(Player::PLAYER, Draw{slot});
    if (!drawn.ok()) {
        world().Log("a draw the match refuses: " + std::string(RefusalText(drawn.refusal)));
        return;
    }
    const Drew& drew = std::get<Drew>(drawn.events.front());
    if (RoundEvents* events = Events()) {
        events->OnDraw(Player::PLAYER, drew.stockIndex, drew.tile);
    }
    CreateHandTile(*myPiecesContainer, drew.tile, true);
    SaveMatch();
    SetPiecesStatus(false);
    AfterDraw(Player::PLAYER, {drawn.events.begin() + 1, drawn.events.end()});
}

void Game::AfterDraw(Player drawer, std::vector<MatchEvent> next) {
    const auto* turn = next.empty() ? nullptr : std::get_if<TurnTo>(&next.front());
    if (turn != nullptr && turn->due == Due::DRAW) {
        if (drawer == Player::IA) {
            StartRoutine(CR_IApicksPieces());
        }
        return; // the player's window stays open for the next tap
    }
    if (turn != nullptr && turn->due == Due::PASS) {
        // The drawer has nothing to play: it passes, as the table has always shown it, before
        // the window closes; the opponent is not told.
        next = PassTurn(turn->side, false);
    }
    next_ = std::move(next);
    StartRoutine(CR_EnableRemainingWindow(ForWho::CLOSE));
}

engine::Routine Game::CR_IApicksPieces() {
    SetInteractable(false);
    remainingPiecesWindow->DisableControls();
    const int serial = roundSerial_;
    co_await engine::Seconds{1.0f};
    if (RoundChanged(serial)) {
        co_return;
    }
    const MatchMove pick = match_.OpponentMove(world().random(), world().strongRandom());
    const MoveResult drawn = match_.Submit(Player::IA, pick);
    const Drew* drew = drawn.ok() ? std::get_if<Drew>(&drawn.events.front()) : nullptr;
    if (drew == nullptr) { // the callers check the stock first; never wait on an empty one
        world().Log("the opponent's draw the match refuses: " +
                    std::string(RefusalText(drawn.refusal)));
        next_ = match_.Proceed();
        StartRoutine(CR_EnableRemainingWindow(ForWho::CLOSE));
        co_return;
    }
    remainingPieces_[static_cast<std::size_t>(drew->stockIndex)]->MarkUsed();
    if (RoundEvents* events = Events()) {
        events->OnDraw(Player::IA, drew->stockIndex, drew->tile);
    }
    next_.assign(drawn.events.begin() + 1, drawn.events.end());
    StartRoutine(CR_IATakeNewPiece(drew->tile));
}

engine::Routine Game::CR_IATakeNewPiece(TilePair values) {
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
        const float theta = (89 * t - 89) * kDegToRad;
        const float k = std::tan(theta);
        const float r = std::sqrt(b * b + a * a * k * k);
        copy.rect().SetLocalPosition({c.x + a * b / r, c.y + a * b * k / r, 0});
        copy.rect().rotation = 180 - 180 * t;
        co_await engine::EndOfFrame{};
        if (RoundChanged(serial) || !flying) {
            co_return;
        }
        if (t >= 1) {
            break;
        }
    }
    copy.Destroy();
    AddOpponentTile(values);
    SaveMatch();
    AfterDraw(Player::IA, std::exchange(next_, {}));
}
