#pragma once
// One page of a tutorial: its picture, a child of the window's picture container.
namespace engine {
class Node;
}

struct TutorialStep {
    engine::Node* imgObj = nullptr;
};
