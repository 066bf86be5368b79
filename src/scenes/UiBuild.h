#pragma once
// Small builders the menu, splash and window scenes share: placed rectangles, pictures,
// localised labels, buttons, backdrops, panels, theme buttons and the tutorial's example tiles.
#include "engine/Math.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "round/Types.h"
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class FadeGroup;
class Image;
class Label;
class Node;
} // namespace engine

class QuestionWindow;
class ThemeBook;
class ThemeOffer;
class TutoPiece;
namespace ui {
class FocusScope;
class KeyboardNavigator;
} // namespace ui

namespace uibuild {

// Where a rectangle sits: anchors (min = max for a fixed size), pivot, position, size delta.
struct Place {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position{0, 0};
    engine::Vec2 size{100, 100};
};
Place At(engine::Vec2 position, engine::Vec2 size); // centred on the parent's centre
Place Anchored(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size); // pivot = anchor
Place Stretched(float inset = 0);

engine::Node& Box(engine::Node& parent, const std::string& name, const Place& place);
engine::Image& AddImage(engine::Node& node, const std::string& sprite,
                        engine::Color color = engine::Color::White());
// A nine-slice picture whose borders keep `border` picture units at `scale` units each.
engine::Image& AddSliced(engine::Node& node, const std::string& sprite, float border, float scale,
                         engine::Color color = engine::Color::White());
engine::Node& Picture(engine::Node& parent, const std::string& name, const std::string& sprite,
                      const Place& place);
engine::Label& Text(engine::Node& parent, const std::string& name, const Place& place,
                    float fontSize, engine::Color color = engine::Color::White(),
                    bool bold = false);
// A label that shows the text of `code` from the table.
engine::Label& LocalText(engine::Node& parent, const std::string& code, const Place& place,
                         float fontSize, engine::Color color = engine::Color::White(),
                         bool bold = false);
engine::Button& AddButton(engine::Node& node, std::function<void()> onClick);
// A glossy pill button (button_green/orange/blue/red) with a localised label; with an empty
// code, no label (the caller adds its own in PillLabelPlace).
Place PillLabelPlace(float height);
// Keeps a label on a pill button of that design height clear of the pill's rounded ends.
void KeepInsidePill(engine::Label& label, float height);
engine::Node& PillButton(engine::Node& parent, const std::string& name, const std::string& color,
                         const Place& place, const std::string& code, float fontSize,
                         std::function<void()> onClick);
// Starts a pill button's label `left` units from the button's left edge, clear of what sits
// there (an icon, a preview tile).
void LabelFrom(engine::Node& button, const std::string& code, float left);
// Puts an icon at the left end of a pill button and its label to the right of it, where a
// long name ("Boutique de thèmes") takes two lines rather than shrink.
void LeadingIcon(engine::Node& button, const std::string& code, const std::string& icon,
                 float size);
// A round button with an icon on it; returns the button's node (the icon is child "Icon").
engine::Node& RoundButton(engine::Node& parent, const std::string& name, const std::string& icon,
                          const Place& place, engine::Color tint, std::function<void()> onClick);
// A dark full-screen cover that swallows touches.
engine::Node& Backdrop(engine::Node& parent, float alpha);
// The cream window card with its header title.
engine::Node& Panel(engine::Node& parent, const std::string& name, const Place& place,
                    const std::string& titleCode);
engine::FadeGroup& AddGroup(engine::Node& node, float alpha = 1, bool live = true);
// A hidden window over everything under `parent` that asks `questionCode` under the title
// `titleCode`; its red button (`confirmCode`) goes on, its green one ("cancel") does not.
QuestionWindow& BuildQuestionWindow(engine::Node& parent, const std::string& titleCode,
                                    const std::string& questionCode,
                                    const std::string& confirmCode);
// The hidden question a theme purchase asks first: the theme's tiles, its price, Buy, Cancel;
// the themes on offer are `themes`'.
ThemeOffer& BuildThemeOffer(engine::Node& parent, const ThemeBook* themes);

// A layer the keys act in (ui::FocusScope): `defaults` take the focus first, Escape presses the
// first live one of `backs`.
ui::FocusScope& KeyLayer(engine::Node& node, const std::vector<engine::Node*>& defaults,
                         const std::vector<engine::Node*>& backs);
// The scene's keyboard: a navigator over its layers and the focus ring, as the last nodes of
// `root` so the ring is drawn over everything and follows its target after it has moved.
ui::KeyboardNavigator& AddKeyboard(engine::Node& root);

// The template of one theme button, `cell` units square.
engine::Template ThemeButtonTemplate(float cell);

// An example tile of the tutorial: `width` wide (twice as tall), pips in the colours of the
// theme `themes` has in use.
TutoPiece& TutoTile(engine::Node& parent, const ThemeBook* themes, const TilePair& values,
                    bool reverse, float width, engine::Vec2 position, float rotation = 0);

} // namespace uibuild
