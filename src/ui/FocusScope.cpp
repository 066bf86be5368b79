/*
 * Answers two questions for keyboard navigation: whether a layer is open, and which of its buttons
 * can be pressed now. The first test is looser than the second: a layer counts as open as soon as
 * it is faintly visible, while IsPressable asks for everything IsLive does. So during a fade-in a
 * layer may be open with no button to offer.
 */
#include "ui/FocusScope.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "ui/PointerGestures.h"
#include <algorithm>

namespace ui {

namespace {

float ShownAlpha(const engine::Node& node) {
    float alpha = 1;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25, and an enabled group at zero hides
    // everything below it.
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (const auto* g = n->GetComponent<engine::FadeGroup>(); g && g->enabled) {
            alpha *= g->alpha;
        }
    }
    return alpha;
}

void CollectButtons(engine::Node& node, std::vector<engine::Node*>& out) {
    // An inactive node ends the walk here, so its whole subtree is skipped.
    if (!node.activeSelf()) {
        return;
    }
    if (IsPressable(&node)) {
        out.push_back(&node);
    }
    for (int i = 0; i < node.childCount(); ++i) {
        CollectButtons(node.child(i), out);
    }
}

} // namespace

bool IsPressable(const engine::Node* node) {
    const auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->IsInteractable() && IsLive(node);
}

std::vector<engine::Handle<engine::Node>> HandlesOf(const std::vector<engine::Node*>& nodes) {
    std::vector<engine::Handle<engine::Node>> out;
    out.reserve(nodes.size());
    for (engine::Node* n : nodes) {
        out.push_back(n != nullptr ? n->handle() : engine::Handle<engine::Node>());
    }
    return out;
}

engine::Node* FirstPressable(const std::vector<engine::Handle<engine::Node>>& candidates) {
    for (const auto& candidate : candidates) {
        if (engine::Node* n = candidate.get(); IsPressable(n)) {
            return n;
        }
    }
    return nullptr;
}

bool FocusScope::IsOpen() const {
    return IsShown(&node()) && ShownAlpha(node()) > 0.01f;
}

std::vector<engine::Node*> FocusScope::Buttons() const {
    std::vector<engine::Node*> out;
    CollectButtons(node(), out);
    return out;
}

bool FocusScope::Presses(engine::Key key) const {
    return std::find(pressKeys.begin(), pressKeys.end(), key) != pressKeys.end();
}

} // namespace ui
