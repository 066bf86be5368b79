// The "+10" of a scoring play: a dark pill with gold figures (the "Pass" bubble's look), over
// the board's tiles, hidden until a play scores.
#include "board/PlayPointsTag.h"
#include "engine/Node.h"
#include "scenes/GameSceneParts.h"
#include "table/Game.h"

using namespace engine;
using namespace uibuild;

namespace gamescene {

void BuildPlayPointsTag(Node& middleBand, Game& game) {
    constexpr Vec2 kSize{190, 104};
    Node& tag = Box(middleBand, "PlayPointsTag", At({0, 0}, kSize));
    AddSliced(tag, "svg/notice.svg", 40, 1.0f).raycastTarget = false;
    Label& label = Text(tag, "Points", Stretched(14), 60, Color{1.0f, 0.84f, 0.35f, 1}, true);
    label.wrap = false; // "+20" on one line
    auto& points = tag.AddComponent<PlayPointsTag>();
    points.CG = &AddGroup(tag, 0, false);
    points.label = &label;
    points.riseDistance = 120;
    points.riseSeconds = 1.1f;
    points.offset = {0, kSize.y / 2 + 8}; // its lower edge just clear of the tile
    tag.SetActive(false);
    game.playPointsTag = &points;
}

} // namespace gamescene
