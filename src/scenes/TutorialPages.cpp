/*
 * Describes the tutorial's pictures as plain data and turns them into nodes. Each page function
 * returns a PageSpec whose tiles, pictures and figures are placed from the middle of the card,
 * with y pointing up. BuildPage creates the nodes back to front through the uibuild helpers, and
 * BuildTutorialPages picks one scale for the container and collects the hidden pages as steps.
 * Tile values and figures are literals that nothing computes or compares, so changing one tile
 * means adjusting its neighbours and notes by hand.
 */
#include "scenes/TutorialPages.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "scenes/UiBuild.h"
#include <algorithm>
#include <span>
#include <string>

using engine::Color;
using engine::Vec2;

namespace {

// Pictures are laid out on an 800 x 520 card and scaled to the container.
constexpr Vec2 kDesign{800, 520};
constexpr float kAcross = 90; // a tile lying along the board's line

// The position is the tile's centre on the card. The rotation turns counter-clockwise, so a
// quarter turn brings the top half to the left.
struct TileSpec {
    TilePair values;
    bool reverse;
    float width;
    Vec2 position;
    float rotation;
};

struct DecoSpec {
    const char* sprite;
    Vec2 position;
    Vec2 size;
    float rotation;
    Color tint;
};

// A sum or a score written by the tiles, on a dark pill: figures only, the same in every
// language.
struct NoteSpec {
    const char* text;
    Vec2 position;
    Vec2 size;
};

// The lists stand in drawing order, later ones over earlier ones. A page that fills only the first
// three keeps the defaults, and as no page here comes near 1000 tiles, the default `dimFrom` fades
// nothing.
struct PageSpec {
    std::vector<DecoSpec> behind;
    std::vector<TileSpec> tiles;
    std::vector<DecoSpec> front;
    float tileAlpha = 1; // tiles listed after `dimFrom` use it (set-aside stock)
    size_t dimFrom = 1000;
    std::vector<NoteSpec> notes{};
};

const Color kWhite = Color::White();
const Color kGlow{1.0f, 0.9f, 0.5f, 0.9f};
const Color kMark{0.55f, 1.0f, 0.55f, 1.0f};

TileSpec Down(float w, Vec2 p, float r = 0) {
    return {{0, 0}, true, w, p, r};
}
TileSpec Up(TilePair v, float w, Vec2 p, float r = 0) {
    return {v, false, w, p, r};
}
// At 70 wide a lying tile is 140 long, so neighbours in a line sit 140 apart, and an upright
// double sits 70 + 35 = 105 from a lying neighbour. The first value faces left: {3, 5} followed by
// {5, 2} joins at the 5.
TileSpec Along(TilePair v, float x, float y) {
    return {v, false, 70, {x, y}, kAcross};
}

// The opponent's seven face-down tiles, the stock, and the player's seven tiles.
PageSpec DealPage(bool stockAside) {
    PageSpec page;
    for (int i = 0; i < 7; ++i) {
        page.tiles.push_back(Down(44, {-168.0f + 56.0f * static_cast<float>(i), 190}));
    }
    const TilePair hand[7] = {{6, 6}, {1, 4}, {3, 5}, {2, 2}, {0, 6}, {4, 5}, {1, 3}};
    for (int i = 0; i < 7; ++i) {
        page.tiles.push_back(Up(hand[i], 56, {-210.0f + 70.0f * static_cast<float>(i), -175}));
    }
    // Taken between the two loops on purpose: the 14 dealt tiles stay below this index and the
    // stock, from index 14 on, goes into the faded group.
    page.dimFrom = page.tiles.size();
    for (int i = 0; i < 14; ++i) {
        // Two rows of seven with x from -150 to 150. The tiles are 68 tall and the rows only 30
        // apart, so the second row overlaps the first like a heap.
        const float x = -150.0f + 50.0f * static_cast<float>(i % 7);
        page.tiles.push_back(Down(34, {x, i < 7 ? 32.0f : 2.0f}, i < 7 ? -4.0f : 4.0f));
    }
    page.tileAlpha = stockAside ? 0.35f : 1.0f;
    return page;
}

PageSpec StarterPage() {
    return {{{"svg/glow.svg", {-170, 0}, {300, 300}, 0, kGlow}},
            {Up({6, 6}, 90, {-170, -10}), Up({5, 5}, 80, {30, -10}), Up({3, 3}, 80, {200, -10})},
            {{"svg/crown.svg", {-170, 195}, {110, 110}, 0, kWhite}}};
}

// The mark lies at x = -100 + 140 = 40, just where the next tile would go after the open 2, which
// the glowing {2, 6} fits.
PageSpec MatchPage() {
    return {{{"svg/glow.svg", {150, -130}, {260, 260}, 0, kGlow}},
            {Along({3, 5}, -240, 90), Along({5, 2}, -100, 90), Up({2, 6}, 70, {150, -130}, 70)},
            {{"svg/mark.svg", {40, 90}, {70, 140}, kAcross, kMark}}};
}

PageSpec DoublePage() {
    return {{},
            {Along({1, 4}, -245, 0), Up({4, 4}, 70, {-140, 0}), Along({4, 6}, -35, 0),
             Along({6, 2}, 105, 0), Up({2, 2}, 70, {210, 0})},
            {}};
}

// The line's ends are 1 and 4. Neither {6, 6} nor {2, 5} fits them, while the glowing {4, 6}, set
// apart from the hand, fits the 4.
PageSpec DrawPage() {
    PageSpec page{{{"svg/glow.svg", {250, -120}, {240, 240}, 0, kGlow}},
                  {Along({1, 3}, -70, 175), Along({3, 4}, 70, 175), Up({6, 6}, 60, {-280, -150}),
                   Up({2, 5}, 60, {-200, -150}), Up({4, 6}, 60, {250, -120}, -15)},
                  {{"svg/turn_mark.svg", {150, -60}, {100, 100}, -40, kWhite}}};
    for (int i = 0; i < 4; ++i) {
        page.tiles.push_back(Down(50, {-120.0f + 62.0f * static_cast<float>(i), 10}));
    }
    return page;
}

PageSpec ScorePage() {
    return {{{"svg/glow.svg", {230, 20}, {300, 300}, 0, kGlow}},
            {Up({2, 5}, 70, {-260, 20}), Up({0, 1}, 70, {-160, 20}), Up({6, 3}, 70, {-60, 20})},
            {{"svg/win_badge.svg", {230, 20}, {220, 220}, 0, kWhite},
             {"svg/gem.svg", {60, -180}, {90, 90}, 0, kWhite},
             {"svg/gem.svg", {150, -180}, {90, 90}, 0, kWhite}}};
}

// With 4 and 1 open, neither {6, 6} nor {2, 3} can be played, so the turn mark stands between the
// hand and the face-down tiles.
PageSpec PassPage() {
    return {{},
            {Along({4, 1}, -70, 150), Along({1, 1}, 70, 150), Up({6, 6}, 64, {-120, -140}),
             Up({2, 3}, 64, {-30, -140}), Down(50, {200, -150}), Down(50, {260, -150})},
            {{"svg/turn_mark.svg", {110, -140}, {110, 110}, 0, kWhite}}};
}

// The line starts and ends with a 5, so both open ends ask for the same number.
PageSpec BlockedEndPage() {
    return {{},
            {Along({5, 2}, -210, 40), Along({2, 6}, -70, 40), Along({6, 5}, 70, 40),
             Along({5, 5}, 210, 40), Down(56, {-40, -170}), Down(56, {40, -170})},
            {{"svg/tile_slot.svg", {-240, -170}, {56, 112}, 0, kWhite}}};
}

// All Fives: the open ends 4 and 6 count 10.
PageSpec FivesCountPage() {
    PageSpec page{{{"svg/glow.svg", {-210, 70}, {200, 200}, 0, kGlow},
                   {"svg/glow.svg", {210, 70}, {200, 200}, 0, kGlow}},
                  {Along({4, 3}, -140, 70), Along({3, 2}, 0, 70), Along({2, 6}, 140, 70)},
                  {}};
    // Assigned by name because `notes` follows `tileAlpha` and `dimFrom`; inside the braces both
    // defaults would have to be repeated first.
    page.notes = {{"4 + 6 = 10", {0, -140}, {340, 100}}};
    return page;
}

// A double lying across an end shows both its halves to it: 5 + 5 and the 5 at the other end.
PageSpec FivesDoublePage() {
    PageSpec page{{{"svg/glow.svg", {-190, 70}, {230, 230}, 0, kGlow},
                   {"svg/glow.svg", {220, 70}, {200, 200}, 0, kGlow}},
                  {Up({5, 5}, 70, {-190, 70}), Along({5, 1}, -85, 70), Along({1, 3}, 55, 70),
                   Along({3, 5}, 195, 70)},
                  {}};
    page.notes = {{"5 + 5 + 5 = 15", {0, -140}, {420, 100}}};
    return page;
}

// The first tile alone counts all its pips, a double's both halves once.
PageSpec FivesFirstTilePage() {
    PageSpec page{{{"svg/glow.svg", {-170, 60}, {260, 260}, 0, kGlow},
                   {"svg/glow.svg", {170, 60}, {260, 260}, 0, kGlow}},
                  {Up({5, 5}, 80, {-170, 60}), Along({4, 6}, 170, 60)},
                  {}};
    page.notes = {{"5 + 5 = 10", {-170, -150}, {300, 100}},
                  {"4 + 6 = 10", {170, -150}, {300, 100}}};
    return page;
}

// The round's end: the rival holds 13 pips, the player 2; the player scores 13 rounded, 15.
PageSpec FivesRoundEndPage() {
    PageSpec page{
        {{"svg/glow.svg", {-90, -130}, {240, 240}, 0, kGlow}},
        {Up({6, 4}, 60, {-150, 140}), Up({1, 2}, 60, {-70, 140}), Up({1, 1}, 60, {-90, -130})},
        {{"svg/crown.svg", {-90, 10}, {80, 80}, 0, kWhite}}};
    page.notes = {{"13", {150, 140}, {200, 100}},
                  {"2", {60, -130}, {120, 100}},
                  {"+15", {230, -130}, {180, 100}}};
    return page;
}

// The label keeps 12 units clear on every side, so a 340 x 100 pill leaves 316 x 76 for the sum.
// It stays on one line and shrinks if it is too long.
void AddNote(engine::Node& page, const NoteSpec& n) {
    engine::Node& pill = uibuild::Box(page, "Note", uibuild::At(n.position, n.size));
    uibuild::AddSliced(pill, "svg/notice.svg", 40, 1.0f).raycastTarget = false;
    engine::Label& label =
        uibuild::Text(pill, "Sum", uibuild::Stretched(12), 52, Color{1.0f, 0.84f, 0.35f, 1}, true);
    label.wrap = false;
    label.SetText(n.text);
}

void AddDeco(engine::Node& page, const DecoSpec& d) {
    engine::Node& node = uibuild::Picture(page, "Deco", d.sprite, uibuild::At(d.position, d.size));
    node.rect().rotation = d.rotation;
    node.GetComponent<engine::Image>()->color = d.tint;
}

engine::Node& BuildPage(engine::Node& container, const std::string& name, const PageSpec& layout,
                        float scale, const ThemeBook* themes) {
    engine::Node& page = uibuild::Box(container, name, uibuild::At({0, 0}, kDesign));
    page.rect().SetUniformScale(scale);
    for (const DecoSpec& d : layout.behind) {
        AddDeco(page, d);
    }
    // Made on every page, even when nothing is faded, and before the tiles, so faded tiles are
    // drawn beneath the normal ones. One group fades them together instead of each tile carrying
    // its own alpha.
    engine::Node& dim = uibuild::Box(page, "SetAside", uibuild::Stretched(0));
    uibuild::AddGroup(dim, layout.tileAlpha, false);
    for (size_t i = 0; i < layout.tiles.size(); ++i) {
        const TileSpec& t = layout.tiles[i];
        engine::Node& parent = i >= layout.dimFrom ? dim : page;
        uibuild::TutoTile(parent, themes, t.values, t.reverse, t.width, t.position, t.rotation);
    }
    for (const DecoSpec& d : layout.front) {
        AddDeco(page, d);
    }
    for (const NoteSpec& n : layout.notes) {
        AddNote(page, n);
    }
    page.SetActive(false);
    return page;
}

} // namespace

// The container must have its final size before this call, since the scale is worked out once. A
// 400 x 390 container gives min(0.5, 0.75) = 0.5, a 400 x 260 picture that fits both ways. A
// layout used in several lists is built anew for each, under names such as "Classic1" and
// "Block1".
TutorialPageLists BuildTutorialPages(engine::Node& imageContainer, const ThemeBook* themes) {
    const Vec2 size = imageContainer.rect().Size();
    const float scale = std::min(size.x / kDesign.x, size.y / kDesign.y);
    const PageSpec classic[] = {DealPage(false), StarterPage(), MatchPage(),
                                DoublePage(),    DrawPage(),    ScorePage()};
    const PageSpec block[] = {DealPage(true), MatchPage(), PassPage(), BlockedEndPage(),
                              ScorePage()};
    const PageSpec fives[] = {DealPage(false),      FivesCountPage(),    FivesDoublePage(),
                              FivesFirstTilePage(), FivesRoundEndPage(), ScorePage()};
    TutorialPageLists lists;
    const auto build = [&](std::span<const PageSpec> layouts, const std::string& name,
                           std::vector<TutorialStep>& steps) {
        int n = 1;
        for (const PageSpec& layout : layouts) {
            steps.push_back(
                {&BuildPage(imageContainer, name + std::to_string(n++), layout, scale, themes)});
        }
    };
    build(classic, "Classic", lists.classic);
    build(block, "Block", lists.block);
    build(fives, "Fives", lists.fives);
    return lists;
}
