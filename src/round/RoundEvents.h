#pragma once
// What the round controller reports as play goes on, for the event trace and the autoplay's
// tally. Nothing in the game depends on a listener being there.
#include "round/MatchRules.h"
#include "round/SavedMatch.h"
#include "round/Types.h"
#include <array>
#include <vector>

struct PlayEvent {
    Player side = Player::PLAYER;
    int handIndex = 0; // the tile's position in its side's hand before it left
    TilePair tile{};
    Branch branch = Branch::FIRST;
    float x = 0, y = 0; // board units
    float rotation = 0;
    DominoPieceOrientation orientation = DominoPieceOrientation::HORIZONTAL;
    std::array<int32_t, 2> ends{};
    int points = 0; // All Fives: what the play scored
};

struct RoundStartEvent {
    int round = 1;
    bool newMatch = true;
    GameMode mode = GameMode::CLASSIC;
    OpponentLevel level = OpponentLevel::NORMAL;
    bool images = true;
    int myTotal = 0, oppTotal = 0;
    std::vector<TilePair> player, opponent, stock;
};

struct RoundEndEvent {
    int myCount = 0, oppCount = 0, myTotal = 0, oppTotal = 0;
    bool playerWins = false;
    bool matchOver = false;
    int diamonds = 0;
    // All Fives: pips left in each hand, and what each side scored for the round's end.
    int myPips = 0, oppPips = 0, myPoints = 0, oppPoints = 0;
};

class RoundEvents {
public:
    virtual ~RoundEvents() = default;
    virtual void OnRoundStart(const RoundStartEvent&) {}
    virtual void OnTurn(Player) {}
    virtual void OnPlay(const PlayEvent&) {}
    virtual void OnDraw(Player, int /*stockIndex*/, const TilePair&) {}
    virtual void OnLanded(Player) {}
    virtual void OnRoundEnd(const RoundEndEvent&) {}
    // A saved match rebuilt, as the rebuilt round stands.
    virtual void OnResume(const SavedMatch&) {}
};
