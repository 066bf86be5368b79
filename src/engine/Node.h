#pragma once
// A node of the scene tree: name, tag, active flag, ordered children (draw order, later on top),
// a layout rectangle and components.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class World;
class Signal;

class Node {
public:
    Node(World& world, std::string name);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Node* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node& child(int i) const { return *children_[static_cast<size_t>(i)]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }
    // Creates a child at the end of the children.
    Node& AddChild(std::string name);
    // Moves this node under `newParent` (at the end); keeps its world position when asked.
    void SetParent(Node& newParent, bool keepWorldPosition = false);
    Node* FindChild(const std::string& name) const;
    // Depth-first search of the subtree (this node excluded) by name.
    Node* FindDescendant(const std::string& name) const;

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    World& world() const { return *world_; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T> T* GetComponent() const {
        constexpr unsigned role = RoleOf<std::remove_cv_t<T>>();
        for (const auto& c : components_) {
            if constexpr (role != 0) {
                if (c->HasRole(role) && !c->IsDestroyed()) {
                    return static_cast<T*>(c.get());
                }
            } else if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& c : children_) {
            if (auto* t = c->GetComponentInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out) const {
        if (auto* t = GetComponent<T>()) {
            out.push_back(t);
        }
        for (const auto& c : children_) {
            c->GetComponentsInChildren(out);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Deferred: the node still counts as a child until the world removes it after the update
    // pass or at the end of the frame.
    void Destroy();
    bool IsDestroyRequested() const { return destroyRequested_; }
    bool IsAlive() const { return life_->alive; }
    Handle<Node> handle() { return Handle<Node>(this, life_); }
    // Raised once the world removes the node from the tree (with its parent, or after a
    // Destroy), when its handles go dead; a routine awaits it, or UntilGone (NodesGone.h).
    const Signal& gone() const;

private:
    friend class Lifecycle;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Node> DetachChild(Node& child);

    World* world_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyRequested_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    mutable std::unique_ptr<Signal> gone_; // made when first asked for
};

} // namespace engine
