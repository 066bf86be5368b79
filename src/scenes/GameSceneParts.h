#pragma once
// The parts of the game scene, built in draw order by BuildGameScene.
#include "engine/Animation.h"
#include "engine/World.h"
#include "scenes/UiBuild.h"
#include <functional>

class Game;
class GameManager;
class HintView;
class TableLook;

namespace gamescene {

// A button handler that plays the click first, as every button of the game does.
std::function<void()> Clicked(std::function<void()> action);
// A dark pill with a gold word on it (the notice's look), for short marks of play.
engine::Node& Tag(engine::Node& parent, const char* name, const char* code,
                  const uibuild::Place& place, float fontSize);

void BuildScoreStrip(engine::Node& topStrip, Game& game);
void BuildOpponentHand(engine::Node& topStrip, Game& game);
void BuildPlayerHand(engine::Node& bottomStrip, Game& game);
void BuildBoard(engine::Node& middleBand, Game& game, const TableLook* look);
// Over the board: the "+10" a scoring play shows by its tile.
void BuildPlayPointsTag(engine::Node& middleBand, Game& game);
void BuildStockWindow(engine::Node& gameArea, Game& game);
// The top strip's share of the game area's height.
constexpr float kTopStripOccupation = 0.17f;
// The bulb: the hint when asked (HintView.h), counted in the statistics.
HintView& BuildHintButton(engine::Node& gameArea, Game& game, GameManager* manager);
void BuildEndRoundWindow(engine::Node& gameArea, Game& game);
void BuildMatchResultPanel(engine::Node& gameArea, Game& game);
// Over the windows of a round: the round just played, watched again.
void BuildReplayView(engine::Node& gameArea, Game& game, const TableLook* look);
void BuildOptionsAndRateWindows(engine::Node& gameArea, Game& game, GameManager* manager);
engine::Animator& TurnMark(engine::Node& holder, const char* name,
                           engine::RectTransform& reference);

} // namespace gamescene
