/*
 * Registers a scene that puts plain, rotated and see-through pictures, an emoji and a line of text
 * on one screen. The nodes are made when the registered function runs, mostly through Rect, which
 * gives a node its anchor, size and colour.
 */
#include "support/TestCard.h"

using namespace engine;

namespace {

Node& Rect(Node& parent, const char* name, Vec2 anchor, Vec2 size, Color color) {
    Node& n = parent.AddChild(name);
    // Equal anchors make sizeDelta the node's real size, and using the same point as pivot keeps a
    // corner box inside its parent: {0, 1} puts the box's own top left corner on the parent's.
    n.rect().anchorMin = n.rect().anchorMax = anchor;
    n.rect().pivot = anchor;
    n.rect().sizeDelta = size;
    n.AddComponent<Image>().color = color;
    return n;
}

} // namespace

void RegisterTestCardScene(World& world) {
    // The function captures nothing, so it can run long after this call has returned.
    world.scenes().RegisterScene("TestCard", [](World& w, Node& root) {
        w.clearColor = Color::Rgb(20, 30, 60);
        Node& bg = root.AddChild("Background");
        bg.rect().Stretch();
        bg.AddComponent<Image>().color = Color::Rgb(30, 90, 60);
        // A large rotated picture: the software renderer once misread such triangles.
        Node& rays =
            Rect(root, "BigRays", {0.5f, 0.5f}, {1400, 1400}, Color::White().WithAlpha(0.3f));
        rays.rect().pivot = {0.5f, 0.5f};
        rays.rect().rotation = 20;
        rays.GetComponent<Image>()->sprite = "svg/sunburst.svg";
        // Each corner has its own colour, so a mirrored or turned picture can be told from a right
        // one.
        Rect(root, "TopLeft", {0, 1}, {200, 200}, Color{1, 0, 0, 1});
        Rect(root, "TopRight", {1, 1}, {200, 200}, Color{0, 1, 0, 1});
        Rect(root, "BottomLeft", {0, 0}, {200, 200}, Color{1, 1, 0, 1});
        Rect(root, "BottomRight", {1, 0}, {200, 200}, Color{1, 0, 1, 1});
        Node& tile = Rect(root, "RotatedTile", {0.5f, 0.5f}, {200, 400}, Color::White());
        tile.rect().pivot = {0.5f, 0.5f};
        tile.rect().anchoredPosition = {-250, 300};
        tile.rect().rotation = 30;
        tile.GetComponent<Image>()->sprite = "svg/tile_face.svg";
        Node& gem = Rect(root, "Gem", {0.5f, 0.5f}, {240, 240}, Color::White());
        gem.rect().anchoredPosition = {250, 300};
        gem.GetComponent<Image>()->sprite = "svg/gem.svg";
        Node& emoji = Rect(root, "Emoji", {0.5f, 0.5f}, {260, 260}, Color::White());
        emoji.rect().anchoredPosition = {0, -250};
        emoji.GetComponent<Image>()->sprite = "emoji:\xF0\x9F\x90\xB6";
        emoji.GetComponent<Image>()->preserveAspect = true;
        Node& label = root.AddChild("Label");
        label.rect().anchoredPosition = {0, -600};
        label.rect().sizeDelta = {900, 160};
        auto& text = label.AddComponent<Label>();
        text.text = "Dominoes \xE2\x80\xA2 \xD0\x94\xD0\xBE\xD0\xBC\xD0\xB8\xD0\xBD\xD0\xBE";
        text.fontSize = 90;
        text.style = FontStyle::Bold;
    });
}
