// The opponent's level in play: Normal chooses by its rule; Hard decides from what it has seen
// of the round (its own hand, the board, the counts) and from what it was told as the player
// drew, passed and played.
#include "table/Game.h"
#include "round/HardOpponent.h"
#include "round/NormalOpponent.h"
#include "round/Observation.h"

void Game::StartMatchRules(const MatchRules& rules) {
    rules_ = rules;
    if (rules.level == OpponentLevel::HARD) {
        hard_ = std::make_shared<HardOpponent>();
    } else {
        hard_.reset();
    }
}

void Game::OpponentNewRound(std::vector<uint8_t> remembered) {
    if (!hard_) {
        return;
    }
    // From the table as it stands: after a deal, 7 tiles; in a continued round the player's
    // count, and what was known of them when the match was saved, where that was kept.
    const auto tiles = static_cast<std::size_t>(HandSize(state_, Player::PLAYER));
    if (remembered.size() == tiles) {
        hard_->RestoreMemory(std::move(remembered));
    } else {
        hard_->NewRound(static_cast<int>(tiles));
    }
}

std::vector<uint8_t> Game::OpponentMemory() const {
    return hard_ ? hard_->memory().Lacking() : std::vector<uint8_t>{};
}

Move Game::OpponentChoice(const std::vector<TilePair>& hand) {
    if (!hard_) {
        // The end is drawn when the tile lands, as Normal always has.
        return {NormalTileIndex(hand, state_.ends), Branch::NONE};
    }
    // The round at the opponent's turn; Hard sees only its own side of it.
    RoundState table = state_;
    table.turn = Player::IA;
    if (!::CanPlay(table, Player::IA)) {
        return {};
    }
    return hard_->Choose(Observe(table, Player::IA), world().random());
}

void Game::SeenRivalDraw() {
    if (hard_) {
        hard_->RivalDrew(state_.ends);
    }
}

void Game::SeenRivalPass() {
    if (hard_) {
        hard_->RivalPassed(state_.ends);
    }
}

void Game::SeenRivalPlay(const TilePair& tile) {
    if (hard_) {
        hard_->RivalPlayed(tile);
    }
}
