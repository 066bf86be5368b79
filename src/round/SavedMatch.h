#pragma once
// A match as it is saved between two moves: the round's value, where each board tile lies as
// the board laid it out, whether the round has been scored, the music that plays, and the
// level and length the match was started with (its rule set is the round's mode).
#include "round/BoardLayout.h"
#include "round/MatchRules.h"
#include "round/RoundState.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SavedMatch {
    RoundState round;
    std::vector<TilePlace> places; // one per board tile, in play order
    bool roundOver = false;        // the totals hold this round's score; its end shows next
    int musicTrack = 0;            // index among the game's tracks
    OpponentLevel level = OpponentLevel::NORMAL;
    int target = 100; // the points that end this match
    // What the Hard opponent has learnt of the player's tiles (RivalMemory::Lacking, one entry
    // per tile the player holds); empty at Normal, or when it was not kept.
    std::vector<uint8_t> rivalLacking;
    // Never in the file: the round was counted, but the file still holds it from before its end
    // (its last save did not land). It is not played again: Continue deals the next round,
    // under the totals counted, which `round.totals` then holds.
    bool dealNext = false;
    bool operator==(const SavedMatch&) const = default;
};

// The ends a board leaves, laid tile by tile from the empty board on the ends their branches
// name; none when a tile does not fit where it is laid.
std::optional<Ends> LaidEnds(const std::vector<BoardTile>& board);

// Why the value is no round that play could have reached, or empty when it is one: every tile
// of the set once across the hands, the board and the stock (a drawn stock tile in a hand or on
// the board), the board laid tile by tile on ends it fits and leaving the ends the value holds,
// and a round marked scored that is over.
std::string Incoherence(const SavedMatch& m);

// The rules the saved match goes on under.
MatchRules RulesOf(const SavedMatch& m);
