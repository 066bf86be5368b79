/*
 * Keeps the scene tree, in which a node owns its children and components and the order of the
 * child vector is the sibling order. Changes of activity, parent or components are made here first
 * and then told to the world's Lifecycle, which acts on the finished state. Component calls pass
 * through the node to the world and its scheduler. The alive flag sits in a record shared with the
 * node's handles, so they can see that it has gone.
 */
#include "engine/Node.h"
#include "engine/Signal.h"
#include "engine/World.h"
#include <algorithm>

namespace engine {

Component::~Component() {
    life_->alive = false;
}

RectTransform& Component::rect() const {
    return node_->rect();
}
World& Component::world() const {
    return node_->world();
}
double Component::time() const {
    return world().scheduler().TimeAt(*node_);
}
int Component::StartRoutine(Routine routine) {
    return world().scheduler().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(int id) {
    world().scheduler().StopRoutine(id);
}
void Component::StopAllRoutines() {
    world().scheduler().StopRoutinesOf(*this);
}

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)), rect_(*this) {}

Node::~Node() {
    // A node freed without a removal first, still alive here, raises the signal now, so a routine
    // waiting on it goes on; a removed one must not raise it twice.
    const bool removed = !life_->alive; // the world's removal raised `gone` already
    life_->alive = false;
    if (gone_ && !removed) {
        gone_->Raise();
    }
}

const Signal& Node::gone() const {
    if (!gone_) {
        gone_ = std::make_unique<Signal>();
    }
    return *gone_;
}

bool Node::activeInHierarchy() const {
    // One inactive ancestor is enough to make the node inactive; a removed node is inactive
    // whatever its flags say.
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_) {
            return false;
        }
    }
    return life_->alive;
}

void Node::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    // Under an inactive parent both answers are false, so only the node's own flag changes and
    // Lifecycle hears nothing.
    const bool was = activeInHierarchy();
    active_ = active;
    const bool now = activeInHierarchy();
    if (was && !now) {
        world_->lifecycle().OnDeactivated(*this);
    } else if (!was && now) {
        world_->lifecycle().OnActivated(*this);
    }
}

int Node::SiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& sibs = parent_->children_;
    for (size_t i = 0; i < sibs.size(); ++i) {
        if (sibs[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& sibs = parent_->children_;
    const int from = SiblingIndex();
    // The index is the place in the finished list: moving A to 2 in A B C D erases it, leaving B C
    // D, and inserts it to give B C A D. An index of 9 becomes 3, the end of the shortened list.
    index = std::clamp(index, 0, static_cast<int>(sibs.size()) - 1);
    auto owned = std::move(sibs[static_cast<size_t>(from)]);
    sibs.erase(sibs.begin() + from);
    sibs.insert(sibs.begin() + index, std::move(owned));
}

Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(*world_, std::move(name));
    child->parent_ = this;
    Node& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

// Ownership passes to the caller, so dropping the result frees the whole subtree; null when the
// node is not a child of this one.
std::unique_ptr<Node> Node::DetachChild(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Node::SetParent(Node& newParent, bool keepWorldPosition) {
    if (!parent_ || parent_ == &newParent) {
        return;
    }
    // Read before the move, while the old parent is still linked. A node without a parent has no
    // owner to take it from and stays put.
    const Vec3 worldPos = rect_.WorldPosition();
    const float worldRot = rect_.WorldRotation();
    auto owned = parent_->DetachChild(*this);
    owned->parent_ = &newParent;
    newParent.children_.push_back(std::move(owned));
    world_->lifecycle().OnReparented(); // it may now be active where it was not
    if (keepWorldPosition) {
        rect_.SetWorldPosition(worldPos);
        rect_.SetWorldRotation(worldRot);
    }
}

Node* Node::FindChild(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

Node* Node::FindDescendant(const std::string& name) const {
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a second child of that name.
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
        if (Node* found = c->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::Attach(std::unique_ptr<Component> component) {
    // The node is set and the component stored before Lifecycle is told, so code run from there
    // can already reach both.
    component->node_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_->lifecycle().OnComponentAdded(ref);
}

void Node::Destroy() {
    world_->lifecycle().RequestDestroy(*this);
}

} // namespace engine
