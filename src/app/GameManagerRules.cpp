// The manager's part in the match rules: the settings' choices for the next match, stored under
// their own keys, and the command line's choices for one run over them.
#include "app/GameManager.h"
#include "engine/World.h"

namespace {

// The stored integer when it is one of `count` enumerators, else the first (and a log line).
template <class Enum>
Enum StoredChoice(engine::World& world, const char* key, int count, const char* what) {
    const int stored = world.prefs().GetInt(key, 0);
    if (stored < 0 || stored >= count) {
        world.Log(std::string("saved state: the ") + what + " " + std::to_string(stored) +
                  " is not one the game offers; the default is used");
        return Enum{};
    }
    return static_cast<Enum>(stored);
}

} // namespace

void GameManager::LoadMatchChoices() {
    engine::World& w = world();
    chosenMode_ = StoredChoice<GameMode>(w, PP_ruleSet_____________, 3, "rule set");
    opponentLevel_ = StoredChoice<OpponentLevel>(w, PP_opponentLevel_______, 2, "opponent level");
    scoreToWin = w.prefs().GetInt(PP_matchTarget_________, kMatchTargets[0]);
    if (!IsMatchTarget(scoreToWin)) {
        w.Log("saved state: a match to " + std::to_string(scoreToWin) +
              " is not one the game offers; a match to 100 is used");
        scoreToWin = kMatchTargets[0];
    }
    chosenMode_ = runRules.mode.value_or(chosenMode_);
    opponentLevel_ = runRules.level.value_or(opponentLevel_);
    scoreToWin = runRules.target.value_or(scoreToWin);
    gameMode_ = chosenMode_; // a game scene opened directly plays the chosen rules too
}

void GameManager::SetRuleSet(GameMode mode) {
    chosenMode_ = mode;
    world().prefs().SetInt(PP_ruleSet_____________, static_cast<int>(mode));
    world().prefs().Save();
}

void GameManager::SetOpponentLevel(OpponentLevel level) {
    opponentLevel_ = level;
    world().prefs().SetInt(PP_opponentLevel_______, static_cast<int>(level));
    world().prefs().Save();
}

void GameManager::SetMatchTarget(int target) {
    if (!IsMatchTarget(target)) {
        return;
    }
    scoreToWin = target;
    world().prefs().SetInt(PP_matchTarget_________, target);
    world().prefs().Save();
}
