#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "engine/PauseGroup.h"
#include "layout/VerticalSizeUI.h"
#include "scenes/GameSceneParts.h"
#include "table/Game.h"
#include "table/HintView.h"

using namespace engine;
using namespace uibuild;

namespace gamescene {

// The bulb sits under the options button, right of the opponent's hand. It is drawn over the
// stock window's dimming, so a player who has to draw can ask too, and under the other windows.
HintView& BuildHintButton(Node& gameArea, Game& game, GameManager* manager) {
    Node& strip = Box(gameArea, "HintStrip", Stretched());
    auto& size = strip.AddComponent<VerticalSizeUI>();
    size.canvasPosition = CanvasPostition::TOP;
    size.occupation = kTopStripOccupation;
    // The opponent's hand area's band; the button at the options button's column.
    Node& band =
        Box(strip, "HintBand", {{0.93f, 0}, {0.93f, 1}, {0.5f, 0.5f}, {-17, -54}, {96, -160}});
    band.AddComponent<PauseGroup>(); // never paused: the bulb dims while the table is
    auto& hint = band.AddComponent<HintView>();
    hint.game = game.handle<Game>();
    Node& button = RoundButton(band, "HintButton", "svg/icon_bulb.svg", At({0, 0}, {96, 96}),
                               Color{0.95f, 0.75f, 0.3f, 1}, [&hint] {
                                   PlayButtonClick();
                                   hint.Ask();
                               });
    hint.buttonCG = &AddGroup(button, 0.4f, false);
    if (manager != nullptr) {
        hint.onShown = [manager, table = game.handle<Game>()] {
            if (const Game* shown = table.get()) {
                const MatchRules& rules = shown->match().rules();
                manager->statistics().CountHint(rules.mode, rules.level);
            }
        };
    }
    return hint;
}

} // namespace gamescene
