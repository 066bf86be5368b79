#include "board/OpponentsMovingPieceTransform.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/GlideMath.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "round/Game.h"
#include <algorithm>

void OpponentsMovingPieceTransform::Awake() {
    if (!RT) {
        RT = &rect();
    }
}

engine::Routine OpponentsMovingPieceTransform::CR_PlacePiece() {
    engine::Handle<engine::Node> flying = movingPieceRT_->node().handle();
    engine::Handle<engine::Node> target = targetPlacedPieceRT->node().handle();
    const GlideStart from = GlideStart::Take(*RT, *movingPieceRT_);
    startTime = static_cast<float>(time());
    landing_ = true;
    co_await engine::EndOfFrame{};
    while (true) {
        if (!flying || !target) { // a new round cleared the board under the landing
            landing_ = false;
            if (flying) {
                flying->Destroy();
            }
            co_return;
        }
        const float t =
            std::clamp((static_cast<float>(time()) - startTime) / timeToPlace, 0.0f, 1.0f);
        GlideStep(from, *RT, flying->rect(), target->rect(), game->piecesContainer->rect(), t,
                  placeAnimCurve.Evaluate(t));
        if (t >= 1) {
            break;
        }
        co_await engine::EndOfFrame{};
    }
    if (auto* piece = target->GetComponent<Piece>()) {
        piece->SetAlpha(1);
    }
    AudioManager::Instance->PlaySound(GameManager::Instance->placePieceClip, 1.0f, true);
    flying->Destroy();
    landing_ = false;
    co_await engine::EndOfFrame{};
    game->CheckEndMatch(Player::IA);
}
