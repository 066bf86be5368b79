#pragma once
// The game scene's windows: the options window (with its theme panel and the how-to-play
// window), the rate prompt and the pop-up panel. Each starts hidden.
namespace engine {
class Node;
}

class Game;
class GameManager;
class OptionsWindow;
class RateWindow;

// Also sets game.optionsWindow and game.rateWindow. The windows take their services from
// `manager` (the sound switch, the themes, the match's rule set, the store page); with none they
// show no theme and their switch and Yes do nothing.
OptionsWindow& BuildOptionsWindow(engine::Node& parent, Game& game, GameManager* manager);
RateWindow& BuildRateWindow(engine::Node& parent, Game& game, GameManager* manager);
