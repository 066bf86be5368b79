/*
 * Builds the debug overlay's nodes in code: a root with the fade group, background and
 * DebugSystem, and under it a hidden panel that holds the text. Settings and pointers are filled
 * in between BeginBuild and EndBuild, and DebugSystem reads them when it wakes.
 */
#include "debug/DebugOverlayScene.h"
#include "debug/DebugSystem.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace {

constexpr float kFontSize = 28;
constexpr float kPadding = 16;

engine::Label& AddText(engine::Node& panel) {
    engine::Node& textNode = panel.AddChild("DebugText");
    engine::RectTransform& rt = textNode.rect();
    rt.Stretch();
    rt.SetOffsetMin({kPadding, kPadding});
    rt.SetOffsetMax({-kPadding, -kPadding});
    auto& label = textNode.AddComponent<engine::Label>();
    label.fontSize = kFontSize;
    label.hAlign = engine::HAlign::Left;
    label.vAlign = engine::VAlign::Top;
    label.color = engine::Color::Rgb(200, 255, 200);
    label.wrap = true;
    return label;
}

} // namespace

engine::Node& BuildDebugOverlay(engine::Node& parent, bool activate) {
    engine::World& world = parent.world();
    // Outside a build AddComponent wakes a component at once, so DebugSystem would still see
    // activate false and both pointers null.
    world.lifecycle().BeginBuild();
    engine::Node& root = parent.AddChild("DebugSystem");
    // The left three quarters of the parent's width and the top three tenths of its height.
    root.rect().SetAnchors({0, 0.7f}, {0.75f, 1});
    root.rect().sizeDelta = {0, 0};

    // A tester's aid must never swallow a press meant for the game.
    auto& group = root.AddComponent<engine::FadeGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;

    auto& background = root.AddComponent<engine::Image>();
    background.color = engine::Color::Black().WithAlpha(0.45f);
    background.raycastTarget = false;
    background.enabled = false; // switched on by the overlay when it is active

    engine::Node& panel = root.AddChild("DebugPanel");
    panel.rect().Stretch();
    // Stays hidden unless DebugSystem wakes with activate set.
    panel.SetActive(false);
    engine::Label& text = AddText(panel);

    auto& debug = root.AddComponent<DebugSystem>();
    debug.activate = activate;
    debug.debugObject = &panel;
    debug.debugText = &text;
    world.lifecycle().EndBuild();
    return root;
}
