#pragma once
// The life of nodes and components: templates built with their components waking when the
// outermost build ends, Awake when added, Start before the first Update, the start and update
// passes in tree order, OnEnable and OnDisable as nodes are activated and deactivated, and
// destruction deferred to the safe points of the frame.
#include "engine/Handle.h"
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class World;
class Node;
class Component;

// Builds a subtree under `parent` and returns its root ("create from template").
using Template = std::function<Node&(Node& parent)>;

class Lifecycle {
public:
    explicit Lifecycle(World& world);
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Templates: components created while building wake when the outermost build ends.
    Node& Instantiate(const Template& tpl, Node& parent);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Called by nodes and components.
    void OnComponentAdded(Component& c);
    void OnActivated(Node& node);
    void OnDeactivated(Node& node);
    void OnReparented() { ++activations_; }

    // The frame's passes: Start of new components, then Update of every active one.
    void RunStarts();
    void RunUpdates();
    // Calls each live, enabled component of an active node, the scene's first: those awake, or
    // only those started.
    void NotifyActive(bool startedOnly, const std::function<void(Component&)>& call);

    // Destruction (through Node::Destroy and the component helpers).
    void RequestDestroy(Node& node);
    void RequestDestroy(Component& component);
    // Removes the node at once: it stops counting as a child and its handles empty now;
    // its memory is freed at the next safe point.
    void DestroyImmediate(Node& node);
    // Removes what was asked to go; frees it unless a pass or a routine step is running.
    void FlushDestroyed();
    // Every child of `root` and every component on it goes now (a scene's nodes on a load).
    void ClearRoot(Node& root);
    // Runs OnDestroy and stops routines for the subtree, children first, and empties its
    // handles; the nodes stay where they are (the world's end).
    void RemoveNow(Node& node);
    void FreeRemoved();

private:
    void DestroyComponentNow(Component& c);
    void Wake(Component& c);
    void WakeSubtree(Node& node);
    bool AnyReadyToStart();
    void CollectComponents(Node& node, std::vector<Handle<Component>>& out);
    void CollectActiveComponents(Node& node, std::vector<Handle<Component>>& out);
    // Raw pointers for the start and update passes: nothing is freed while a pass runs.
    static void CollectPointers(Node& node, bool activeOnly, std::vector<Component*>& out);

    World& world_;
    int buildDepth_ = 0;
    std::vector<Handle<Component>> toWake_;

    std::vector<Handle<Node>> destroyNodes_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Component*> pass_;
    int passDepth_ = 0; // start or update pass running: the graveyards wait
    // Woken components not started yet (some may be gone); most frames none of them can start,
    // and then the start pass need not walk the tree. Those under an inactive node wait apart
    // until a node is activated or moved (`activations_` counts both).
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> inactiveStart_;
    long activations_ = 0;
    long activationsSeen_ = 0;
};

} // namespace engine
