/*
 * Builds interface nodes in code, from single rectangles up to whole question windows. A Place
 * describes a rectangle, Box turns it into a child node, and the other builders add images,
 * labels, buttons and groups on top of Box. Siblings are drawn in the order they are added, so the
 * order of calls inside a builder is also its layering. Some builders find earlier children by
 * name, such as "Panel" or a label's text code, so those names are part of how the functions work
 * together.
 */
#include "scenes/UiBuild.h"
#include "engine/Animation.h"
#include "engine/EvenButtonTexts.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "texts/SetText.h"
#include "ui/FocusRing.h"
#include "ui/FocusScope.h"
#include "ui/KeyboardNavigator.h"
#include "ui/QuestionWindow.h"
#include "ui/ThemeButton.h"
#include "ui/ThemeOffer.h"
#include "ui/TutoPiece.h"
#include <array>

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace uibuild {

Place At(Vec2 position, Vec2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

// With the pivot equal to the anchor, the offset runs from a point of the parent to the same point
// of the box: anchor {1, 1} with position {-2, -2} puts the box's top right corner 2 units in from
// the parent's.
Place Anchored(Vec2 anchor, Vec2 position, Vec2 size) {
    return {anchor, anchor, anchor, position, size};
}

// The anchors span the parent, so the size is a difference from the parent's size. An inset of 12
// takes 24 off each dimension, and a negative inset reaches beyond the parent.
Place Stretched(float inset) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
}

Node& Box(Node& parent, const std::string& name, const Place& place) {
    Node& node = parent.AddChild(name);
    auto& r = node.rect();
    r.SetAnchors(place.anchorMin, place.anchorMax);
    r.pivot = place.pivot;
    r.anchoredPosition = place.position;
    r.sizeDelta = place.size;
    return node;
}

// Images ignore touches unless the caller turns `raycastTarget` on, so decorations laid over a
// button do not catch its presses.
engine::Image& AddImage(Node& node, const std::string& sprite, Color color) {
    auto& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// The scale sets how large the borders come out: a border of 50 at scale 1 covers 50 units, at
// scale 0.5 only 25.
engine::Image& AddSliced(Node& node, const std::string& sprite, float border, float scale,
                         Color color) {
    auto& image = AddImage(node, sprite, color);
    image.slice = {border, border, border, border};
    image.sliceScale = scale;
    return image;
}

Node& Picture(Node& parent, const std::string& name, const std::string& sprite,
              const Place& place) {
    Node& node = Box(parent, name, place);
    AddImage(node, sprite).preserveAspect = true;
    return node;
}

// Because the label may shrink to fit, `fontSize` is the largest size it takes, not a fixed one.
engine::Label& Text(Node& parent, const std::string& name, const Place& place, float fontSize,
                    Color color, bool bold) {
    Node& node = Box(parent, name, place);
    auto& label = node.AddComponent<engine::Label>();
    label.fontSize = fontSize;
    label.color = color;
    label.style = bold ? engine::FontStyle::Bold : engine::FontStyle::Regular;
    label.shrinkToFit = true;
    return label;
}

// The node is named after the text code; LabelFrom and LeadingIcon depend on that name to find the
// label again.
engine::Label& LocalText(Node& parent, const std::string& code, const Place& place, float fontSize,
                         Color color, bool bold) {
    auto& label = Text(parent, code, place, fontSize, color, bold);
    label.node().AddComponent<SetText>().textCode = code;
    return label;
}

// Call this after the node's own picture has been added, so that picture becomes the hit area.
// Called earlier, it would put a transparent image on the node first.
engine::Button& AddButton(Node& node, std::function<void()> onClick) {
    if (auto* image = node.GetComponent<engine::Image>()) {
        image->raycastTarget = true;
    } else {
        AddImage(node, "", Color{1, 1, 1, 0}).raycastTarget = true; // an invisible hit area
    }
    auto& button = node.AddComponent<engine::Button>();
    button.onClick = std::move(onClick);
    return button;
}

namespace {

// Where a pill's text may go, in the picture's units at its slice scale (button_*.svg, 300 x
// 110): its face runs x 4..296 and y 3..95 with ends of radius 44; the text keeps 8 clear of
// its edge above and below and 14 at the ends. The face's middle sits a little above the
// rectangle's, over the lip.
constexpr float kPillSide = 18, kPillTop = 11, kPillBottom = 23, kPillRadius = 36;

} // namespace

// At height 110 the label is 36 narrower and 34 shorter than the button and sits (23 - 11) / 2 = 6
// above its middle, which leaves 11 free above and 23 below. Other heights scale all of this
// alike.
Place PillLabelPlace(float height) {
    const float s = height / 110;
    Place label = Stretched(0);
    label.size = {-2 * kPillSide * s, -(kPillTop + kPillBottom) * s};
    label.position = {0, (kPillBottom - kPillTop) * s / 2};
    return label;
}

// Uses the same margins as PillLabelPlace, plus the end radius less the 8 units of clearance, 44 -
// 8 = 36. Both functions must be given the same height or the outline and the label's rectangle
// disagree.
void KeepInsidePill(engine::Label& label, float height) {
    const float s = height / 110;
    label.outline = {kPillSide * s, kPillTop * s, kPillSide * s, kPillBottom * s, kPillRadius * s};
}

Node& PillButton(Node& parent, const std::string& name, const std::string& color,
                 const Place& place, const std::string& code, float fontSize,
                 std::function<void()> onClick) {
    Node& node = Box(parent, name, place);
    // A stretched place has a zero or negative size, which is no height to scale by, so the
    // picture's own 110 stands in.
    const float height = place.size.y > 0 ? place.size.y : 110;
    AddSliced(node, "svg/button_" + color + ".svg", 50, height / 110);
    AddButton(node, std::move(onClick));
    // The component belongs to the parent, so only the first pill under it adds one and later
    // pills find it there.
    if (parent.GetComponent<engine::EvenButtonTexts>() == nullptr) {
        parent.AddComponent<engine::EvenButtonTexts>(); // the pills beside it share a text size
    }
    if (!code.empty()) {
        engine::Label& label =
            LocalText(node, code, PillLabelPlace(height), fontSize, Color::White(), true);
        label.wrap = false; // shrinks a little, then takes a second line
        KeepInsidePill(label, height);
    }
    return node;
}

// Only the left edge is given a new value; the bottom offset is passed back as it was. A button
// with no child of that name, such as a pill made with an empty code, is left alone.
void LabelFrom(Node& button, const std::string& code, float left) {
    if (Node* label = button.FindChild(code)) {
        engine::RectTransform& r = label->rect();
        r.SetOffsetMin({left, r.OffsetMin().y});
    }
}

// For a size of 60 the icon covers x 21 to 81 and the label starts at 90, which leaves a gap of 9.
// The button's label must already exist under `code`, or only the icon is added.
void LeadingIcon(Node& button, const std::string& code, const std::string& icon, float size) {
    Picture(button, "Icon", icon, Anchored({0, 0.5f}, {size * 0.35f, size * 0.06f}, {size, size}));
    LabelFrom(button, code, size * 1.5f);
    if (Node* label = button.FindChild(code)) {
        label->GetComponent<engine::Label>()->wrap = true;
    }
}

// Needs a place with a fixed, square size, because the width serves as the diameter. At 100 across
// the icon is 62 wide and sits 2.5 above the middle.
Node& RoundButton(Node& parent, const std::string& name, const std::string& icon,
                  const Place& place, Color tint, std::function<void()> onClick) {
    Node& node = Box(parent, name, place);
    AddImage(node, "svg/button_round.svg", tint);
    AddButton(node, std::move(onClick));
    const float d = place.size.x;
    Picture(node, "Icon", icon, At({0, d * 0.025f}, {d * 0.62f, d * 0.62f}));
    return node;
}

engine::FadeGroup& AddGroup(Node& node, float alpha, bool live) {
    auto& group = node.AddComponent<engine::FadeGroup>();
    group.alpha = alpha;
    group.SetLive(live);
    return group;
}

// Reaches 4 units past the parent on each side, so no bright line shows at the rim. It must be
// added before the window's card to lie beneath it.
Node& Backdrop(Node& parent, float alpha) {
    Node& node = Box(parent, "Backdrop", Stretched(-4));
    AddImage(node, "", Color{0.02f, 0.05f, 0.04f, alpha}).raycastTarget = true;
    return node;
}

// The title is tied to the card's top edge and takes the card's width less 260, so an 860-wide
// card gives it 600.
Node& Panel(Node& parent, const std::string& name, const Place& place,
            const std::string& titleCode) {
    Node& panel = Box(parent, name, place);
    AddSliced(panel, "svg/panel.svg", 60, 2).raycastTarget = true;
    // The header band of the card runs 34..112 units below its top edge.
    const Place title{{0, 1}, {1, 1}, {0.5f, 1}, {0, -34}, {-260, 78}};
    LocalText(panel, titleCode, title, 54, Color::White(), true).wrap = false; // one band
    return panel;
}

namespace {

const Color kQuestionInk = Color::Rgb(92, 52, 20);

// A hidden question window named `name`: its card `height` units tall under `titleCode`, and at
// its foot the confirm button (`confirmCode`, in `confirmColour`) beside the green "cancel".
QuestionWindow& QuestionFrame(Node& parent, const std::string& name, const std::string& titleCode,
                              float height, const std::string& confirmCode,
                              const std::string& confirmColour) {
    Node& root = Box(parent, name, Stretched(0));
    auto& question = root.AddComponent<QuestionWindow>();
    question.CG = &AddGroup(root, 0, false);
    Backdrop(root, 0.6f);
    Node& panel = Panel(root, "Panel", At({0, 0}, {860, height}), titleCode);
    // Measured from the card's middle, this sets the buttons' centres 120 above its bottom edge at
    // any height: a 640-tall card gives -200. The buttons are 150 tall, so 45 units stay free
    // below them.
    const float buttonsY = 120 - height / 2;
    // The callbacks hold a reference to the component on `root`, the ancestor of both buttons, so
    // it must stay on that node as long as they can be pressed.
    PillButton(panel, "ConfirmButton", confirmColour, At({-200, buttonsY}, {380, 150}), confirmCode,
               46, [&question] { question.PressConfirmButton(); });
    Node& cancel = PillButton(panel, "CancelButton", "green", At({200, buttonsY}, {380, 150}),
                              "cancel", 46, [&question] { question.PressCancelButton(); });
    KeyLayer(root, {&cancel}, {&cancel}); // Enter and Escape both keep what would be lost
    root.SetActive(false);
    return question;
}

} // namespace

// The question fills y -80 to 160, between the header band, which ends at 208, and the buttons,
// whose tops are at -125. A change of the card's height has to keep these three apart.
QuestionWindow& BuildQuestionWindow(Node& parent, const std::string& titleCode,
                                    const std::string& questionCode,
                                    const std::string& confirmCode) {
    QuestionWindow& question =
        QuestionFrame(parent, "QuestionWindow", titleCode, 640, confirmCode, "red");
    LocalText(*question.node().FindChild("Panel"), questionCode, At({0, 40}, {740, 240}), 46,
              kQuestionInk);
    return question;
}

// Adds the offer to the same node as its question window. On the 900-tall card the buttons' tops
// are at -255, so the tiles' box (190 down to -70) and the price (-100 to -200) stack above them
// without touching.
ThemeOffer& BuildThemeOffer(Node& parent, const ThemeBook* themes) {
    QuestionWindow& question = QuestionFrame(parent, "ThemeOffer", "shop", 900, "buy", "orange");
    auto& offer = question.node().AddComponent<ThemeOffer>();
    offer.question = &question;
    offer.themes = themes;
    Node& panel = *question.node().FindChild("Panel");
    LocalText(panel, "buyThemeQuestion", At({0, 290}, {740, 100}), 52, kQuestionInk, true);
    // Two tiles face up and one face down, as the table would show them in that theme.
    Node& tiles = Box(panel, "Tiles", At({0, 60}, {560, 260}));
    offer.tiles = {&TutoTile(tiles, themes, {6, 2}, false, 110, {-170, 0}, -6),
                   &TutoTile(tiles, themes, {5, 3}, false, 110, {0, 0}),
                   &TutoTile(tiles, themes, {0, 0}, true, 110, {170, 0}, 6)};
    Node& price = Box(panel, "Price", At({0, -150}, {300, 100}));
    AddSliced(price, "svg/score_strip.svg", 40, 1.0f);
    Picture(price, "Gem", "svg/gem.svg", Anchored({0, 0.5f}, {10, 0}, {86, 86}));
    // In the 300-wide strip the number gets 300 - 120 = 180 units, moved 45 to the right, so it
    // runs from 105 to 285 and clears the gem, which ends at 96.
    offer.priceText = &Text(price, "Count", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {45, 0}, {-120, -16}},
                            52, Color::White(), true);
    return offer;
}

ui::FocusScope& KeyLayer(Node& node, const std::vector<Node*>& defaults,
                         const std::vector<Node*>& backs) {
    auto& layer = node.AddComponent<ui::FocusScope>();
    layer.defaultButtons = ui::HandlesOf(defaults);
    layer.backButtons = ui::HandlesOf(backs);
    return layer;
}

// Call this once the rest of `root` is built, since a sibling added later would be drawn over the
// ring.
ui::KeyboardNavigator& AddKeyboard(Node& root) {
    auto& navigator = root.AddChild("Keyboard").AddComponent<ui::KeyboardNavigator>();
    Node& ringNode = Box(root, "FocusRing", At({0, 0}, {100, 100}));
    auto& ring = ringNode.AddComponent<ui::FocusRing>();
    // A warm yellow that reads on the felt, the wood and the cream cards alike; the picture's
    // dark edges keep it clear on the light ones.
    ring.image =
        &AddSliced(ringNode, ring.cardRing, ring.cardRingBorder, 1, Color::Rgb(255, 222, 70));
    ring.padding = 14;
    navigator.ring = ring.handle<ui::FocusRing>();
    return navigator;
}

namespace {

// A short side-to-side shake of the button's content.
engine::AnimClip ShakeClip(Node& content) {
    std::vector<engine::Keyframe> keys;
    const std::array<float, 7> offsets{0, -18, 16, -12, 8, -4, 0};
    for (size_t i = 0; i < offsets.size(); ++i) {
        keys.push_back({0.06f * static_cast<float>(i), offsets[i], 0, 0});
    }
    engine::AnimClip clip;
    clip.duration = 0.36f;
    clip.tracks.push_back({content.handle(), engine::AnimProperty::AnchoredX, engine::Curve(keys)});
    return clip;
}

// All measures follow the cell: a cell of 200 gives a tag 160 wide and 48 tall, 4 above the bottom
// edge. The strip's borders shrink with it, to 0.48 of their size on a strip 100 tall.
void PriceTag(Node& parent, ThemeButton& button, float cell) {
    Node& tag =
        Box(parent, "Price", Anchored({0.5f, 0}, {0, cell * 0.02f}, {cell * 0.8f, cell * 0.24f}));
    AddSliced(tag, "svg/score_strip.svg", 40, cell * 0.24f / 100);
    Picture(tag, "Gem", "svg/gem.svg",
            Anchored({0, 0.5f}, {cell * 0.06f, 0}, {cell * 0.2f, cell * 0.2f}));
    button.priceText =
        &Text(tag, "PriceText", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {cell * 0.1f, 0}, {-cell * 0.3f, 0}},
              cell * 0.15f, Color::White(), true);
}

// The press area is on `root` and everything visible is under `content`, so the shake moves the
// picture while the area that takes touches stays still. The lock and the price share one parent
// and can be hidden together.
Node& BuildThemeButton(Node& parent, float cell) {
    Node& root = Box(parent, "ThemeButton", At({0, 0}, {cell, cell}));
    auto& button = root.AddComponent<ThemeButton>();
    AddButton(root, [&button] { button.PressButton(); });
    Node& content = Box(root, "Content", Stretched(0));
    button.selectionFrameObj = &Box(content, "SelectionFrame", Stretched(-cell * 0.04f));
    AddSliced(*button.selectionFrameObj, "svg/selection_frame.svg", 40, cell / 160);
    button.selectionFrameObj->SetActive(
        false); // only the current theme, always an owned one, shows it
    Node& icon = Picture(content, "Icon", "", At({0, 0}, {cell * 0.84f, cell * 0.84f}));
    button.iconImage = icon.GetComponent<engine::Image>();
    Node& notBought = Box(content, "NotBought", Stretched(0));
    Picture(notBought, "Lock", "svg/lock.svg", At({0, cell * 0.12f}, {cell * 0.36f, cell * 0.36f}));
    PriceTag(notBought, button, cell);
    button.notBoughtObj = &notBought;
    button.selectedObj =
        &Picture(content, "Selected", "svg/check.svg",
                 Anchored({1, 1}, {-cell * 0.02f, -cell * 0.02f}, {cell * 0.3f, cell * 0.3f}));
    auto& shake = root.AddComponent<engine::ClipPlayer>();
    shake.clip = ShakeClip(content);
    button.animation_ = &shake;
    return root;
}

// Spot centres of a half in half-tile units (0..100, y down): 0 1 / 2 3 4 / 5 6.
constexpr std::array<Vec2, 7> kSpots{
    {{28, 28}, {72, 28}, {28, 50}, {50, 50}, {72, 50}, {28, 72}, {72, 72}}};

// Each half's box covers the whole tile, so spots are measured from the tile's centre. With a
// width of 100, spot 0 lies at (-22, 72) in the top half and (-22, -28) in the bottom one: both
// halves read the same way up, not mirrored. All seven spots are made whatever the tile's value.
void BuildHalf(Node& tile, const char* name, bool top, float width, std::array<Node*, 7>& spots) {
    Node& half = Box(tile, name, Stretched(0));
    const float pip = width * 0.19f;
    for (size_t i = 0; i < kSpots.size(); ++i) {
        const float x = (kSpots[i].x / 100 - 0.5f) * width;
        const float y = top ? width * (1 - kSpots[i].y / 100) : -width * kSpots[i].y / 100;
        Node& spot = Box(half, "Spot" + std::to_string(i), At({x, y}, {pip, pip}));
        AddImage(Box(spot, "Pip", Stretched(0)), "svg/pip.svg", Color::Black());
        spots[i] = &spot;
    }
}

} // namespace

// `cell` is captured by value, because the template is run after this call has returned.
engine::Template ThemeButtonTemplate(float cell) {
    return [cell](Node& parent) -> Node& {
        return BuildThemeButton(parent, cell);
    };
}

// The tile's face is an image on the node itself and the pips are its children, so they are drawn
// over it. The values and the reverse flag are only stored here; they do not change which nodes
// are built.
TutoPiece& TutoTile(Node& parent, const ThemeBook* themes, const TilePair& values, bool reverse,
                    float width, Vec2 position, float rotation) {
    Node& tile = Box(parent, "Tile", At(position, {width, width * 2}));
    tile.rect().rotation = rotation;
    auto& piece = tile.AddComponent<TutoPiece>();
    piece.pieceImage = &AddImage(tile, "");
    piece.reverse = reverse;
    piece.values_ = values;
    piece.themes = themes;
    BuildHalf(tile, "HalfA", true, width, piece.pointsA);
    BuildHalf(tile, "HalfB", false, width, piece.pointsB);
    return piece;
}

} // namespace uibuild
