#pragma once
// The game scene's windows: the options window (with its theme panel and the how-to-play
// window), the rate prompt and the pop-up panel. Each starts hidden.
namespace engine {
class Node;
}

class Game;
class OptionsWindow;
class PopUp;
class RateWindow;

// Also sets game.optionsWindow and game.rateWindow.
OptionsWindow& BuildOptionsWindow(engine::Node& parent, Game& game);
RateWindow& BuildRateWindow(engine::Node& parent, Game& game);
PopUp& BuildPopUp(engine::Node& parent);
