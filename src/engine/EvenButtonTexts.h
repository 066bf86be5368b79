#pragma once
// Sits on a node whose children include buttons: the buttons that stand in one row (as tall,
// on one centre line) or one column (as wide, on one centre line), and those joined to them so,
// draw their texts of one design size at one size, the smallest any of them needs. A long word
// on one button then does not leave it smaller than its neighbours.
#include "engine/Component.h"
#include <memory>
#include <vector>

namespace engine {

class Label;
class LabelSizeGroup;

class EvenButtonTexts : public Component {
public:
    void Update() override;

private:
    struct Shown {
        Node* button;
        float x, y, w, h; // centre and size in this node's units
    };
    std::vector<Shown> ShownButtons() const;
    void Regroup(const std::vector<Shown>& buttons);
    std::vector<float> layout_; // what the groups were made for
    std::vector<Handle<Label>> grouped_;
};

} // namespace engine
