/*
 * Evens out button text sizes by sorting the labels of lined-up buttons into shared size groups.
 * Each frame Update measures the active child buttons and compares their centres and sizes with
 * those the present groups were made for. Only a difference leads to Regroup, which undoes the old
 * groups, joins the buttons into sets and hands out new ones.
 */
#include "engine/EvenButtonTexts.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include <cmath>
#include <map>
#include <numeric>

namespace engine {

namespace {

// Half a unit of slack lets buttons count as aligned despite small layout differences.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 0.5f;
}

// Finds the button that stands for i's set, halving the path on the way so later lookups are
// shorter.
int Root(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        i = parent[static_cast<size_t>(i)] =
            parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
    }
    return i;
}

} // namespace

std::vector<EvenButtonTexts::Shown> EvenButtonTexts::ShownButtons() const {
    std::vector<Shown> shown;
    for (int i = 0; i < node().childCount(); ++i) {
        Node& child = node().child(i);
        if (!child.activeSelf() || child.GetComponent<Button>() == nullptr) {
            continue;
        }
        const RectTransform& r = child.rect();
        const Vec2 size = r.Size();
        const Vec3 pivot = r.LocalPosition();
        // Moves from pivot to centre: with pivot.x 0, width 200 and local x 10, the centre is 10 +
        // 0.5 * 200 = 110.
        shown.push_back({&child, pivot.x + (0.5f - r.pivot.x) * size.x,
                         pivot.y + (0.5f - r.pivot.y) * size.y, size.x, size.y});
    }
    return shown;
}

void EvenButtonTexts::Update() {
    const std::vector<Shown> buttons = ShownButtons();
    std::vector<float> layout;
    layout.reserve(buttons.size() * 4);
    for (const Shown& b : buttons) {
        layout.insert(layout.end(), {b.x, b.y, b.w, b.h});
    }
    if (layout != layout_) {
        layout_ = std::move(layout);
        Regroup(buttons);
    }
}

// Buttons in a row or a column are joined, and so are rows and columns that share a button;
// each set gives every design size of its texts a group of its own.
void EvenButtonTexts::Regroup(const std::vector<Shown>& buttons) {
    // Labels may have been destroyed since the last grouping, so they are reached through handles.
    for (const Handle<Label>& label : grouped_) {
        if (Label* l = label.get()) {
            l->sizeGroup = nullptr;
        }
    }
    grouped_.clear();
    const int n = static_cast<int>(buttons.size());
    std::vector<int> parent(static_cast<size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const Shown& a = buttons[static_cast<size_t>(i)];
            const Shown& b = buttons[static_cast<size_t>(j)];
            const bool row = Near(a.y, b.y) && Near(a.h, b.h);
            const bool column = Near(a.x, b.x) && Near(a.w, b.w);
            if (row || column) {
                // Linking roots makes the joining carry over: if A shares a row with B and B a
                // column with C, all three are one set.
                parent[static_cast<size_t>(Root(parent, i))] = Root(parent, j);
            }
        }
    }
    std::map<std::pair<int, float>, std::vector<Label*>> sets; // (set, design size) -> texts
    for (int i = 0; i < n; ++i) {
        Node& button = *buttons[static_cast<size_t>(i)].button;
        for (int c = 0; c < button.childCount(); ++c) {
            if (auto* label = button.child(c).GetComponent<Label>()) {
                // Root is asked only after every pair has been joined, when the sets are final.
                sets[{Root(parent, i), label->fontSize}].push_back(label);
            }
        }
    }
    for (auto& [key, labels] : sets) {
        // A lone text has nothing to match and keeps its own fitted size.
        if (labels.size() < 2) {
            continue;
        }
        auto group = std::make_shared<LabelSizeGroup>();
        for (Label* label : labels) {
            group->Add(*label);
            label->sizeGroup = group;
            grouped_.push_back(label->handle<Label>());
        }
    }
}

} // namespace engine
