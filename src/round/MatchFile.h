#pragma once
// match.json, the match in progress: one JSON object with the round number, both totals, the
// rule set and the look, whose turn it is, both hands in hand order, the stock in deal order
// with its drawn slots, the board tiles in play order (each with its branch and where it lies,
// as the trace's play event gives them), whether the round has been scored and the music
// track, the opponent's level ("normal"/"hard"), the points that end the match, and what the Hard
// opponent has learnt of the player's tiles ("rival_lacking": per tile held, the values it cannot
// show as bits; a list that does not fit the hand is dropped) and, in All Fives ("FIVES"), what
// each side's plays have scored in the round ("play_points", in the totals already). Keys a later
// version adds are ignored, so an older build still reads the file; a file without the level or
// the length is from before they could be chosen: a Normal match to 100.
#include "round/SavedMatch.h"
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The rule set's name in the file and in the trace: "CLASSIC", "BLOCKED" or "FIVES".
const char* ModeFileName(GameMode mode);
nlohmann::json MatchJson(const SavedMatch& m);
std::string MatchToText(const SavedMatch& m);
// The match the text holds; none, and `why` says what is wrong, when it is not a match file
// or holds no round that play could have reached.
std::optional<SavedMatch> MatchFromText(const std::string& text, std::string& why);
