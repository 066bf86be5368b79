/*
 * Takes components from creation to release: they wake when added or activated, start and update
 * in passes over both roots, and are told before they go. While a template is being built, waking
 * is queued until the outermost build ends, so the tree is whole before the first Awake.
 * Destroying a node or component marks it dead and moves it to a graveyard, whose memory is freed
 * once no pass or resuming routine can still be using it. Handlers may change the tree while it is
 * being worked on, so components are checked again just before they are called.
 */
#include "engine/Lifecycle.h"
#include "engine/Signal.h"
#include "engine/World.h"
#include <algorithm>
#include <iterator>

namespace engine {

namespace {

bool IsLiveComponent(const Component* c) {
    return c && !c->IsDestroyed();
}

} // namespace

Lifecycle::Lifecycle(World& world) : world_(world) {}

Lifecycle::~Lifecycle() = default;

// ---- building and waking ------------------------------------------------------------------

Node& Lifecycle::Instantiate(const Template& tpl, Node& parent) {
    BeginBuild();
    Node& made = tpl(parent);
    EndBuild();
    return made;
}

void Lifecycle::EndBuild() {
    // Builds nest when a template instantiates another; the inner ones return here and leave the
    // waking to the outermost.
    if (--buildDepth_ > 0) {
        return;
    }
    // Waking may add components (which wake at once) and build templates (which queue).
    for (size_t i = 0; i < toWake_.size(); ++i) {
        Component* c = toWake_[i].get();
        // A template built from inside an Awake runs this same loop over the same queue: it wakes
        // what is still waiting, the outer build's components included, and clears the queue, so
        // the outer loop then ends. `awake_` keeps those already done from waking twice.
        // Components on inactive nodes are dropped here and wake when their node is activated.
        if (IsLiveComponent(c) && !c->awake_ && c->node().activeInHierarchy()) {
            Wake(*c);
        }
    }
    toWake_.clear();
}

void Lifecycle::OnComponentAdded(Component& c) {
    if (buildDepth_ > 0) {
        toWake_.push_back(c.handle<Component>());
        return;
    }
    if (c.node().activeInHierarchy()) {
        Wake(c);
    }
}

void Lifecycle::Wake(Component& c) {
    // Set before Awake runs, so an activation caused by Awake does not wake the component a second
    // time.
    c.awake_ = true;
    pendingStart_.push_back(c.handle<Component>());
    c.Awake();
    // Awake may have destroyed the component or switched its node off; OnEnable is then left out.
    if (!c.IsDestroyed() && c.node().activeInHierarchy()) {
        c.OnEnable();
    }
}

void Lifecycle::WakeSubtree(Node& node) {
    if (!node.activeSelf() || !node.IsAlive()) {
        return;
    }
    for (size_t i = 0; i < node.components_.size(); ++i) {
        Component* c = node.components_[i].get();
        if (!IsLiveComponent(c)) {
            continue;
        }
        if (!c->awake_) {
            Wake(*c);
        } else {
            c->OnEnable();
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        WakeSubtree(node.child(i));
    }
}

void Lifecycle::OnActivated(Node& node) {
    // Tells AnyReadyToStart that components it parked as inactive may be active now.
    ++activations_;
    if (buildDepth_ > 0) {
        CollectComponents(node, toWake_);
        return;
    }
    WakeSubtree(node);
}

void Lifecycle::OnDeactivated(Node& node) {
    // A routine stops when its owner is deactivated, even if it is activated again later.
    std::vector<Handle<Component>> comps;
    // Gathered as weak handles first, since an OnDisable may change the tree. Parts below that
    // were already switched off are left out.
    CollectActiveComponents(node, comps);
    for (const auto& h : comps) {
        if (Component* c = h.get()) {
            world_.scheduler().StopRoutinesOf(*c);
            if (c->awake_) {
                c->OnDisable();
            }
        }
    }
}

void Lifecycle::NotifyActive(bool startedOnly, const std::function<void(Component&)>& call) {
    std::vector<Handle<Component>> comps;
    CollectActiveComponents(world_.sceneRoot(), comps);
    CollectActiveComponents(world_.persistentRoot(), comps);
    for (const auto& h : comps) {
        Component* c = h.get();
        // An earlier call may have destroyed, disabled or deactivated this one since the list was
        // made.
        if (IsLiveComponent(c) && (startedOnly ? c->started_ : c->awake_) && c->enabled &&
            c->node().activeInHierarchy()) {
            call(*c);
        }
    }
}

// The components of the node and of its descendants that are active themselves.
void Lifecycle::CollectActiveComponents(Node& node, std::vector<Handle<Component>>& out) {
    for (auto& c : node.components_) {
        out.push_back(c->handle<Component>());
    }
    for (auto& child : node.children_) {
        if (child->activeSelf()) {
            CollectActiveComponents(*child, out);
        }
    }
}

void Lifecycle::CollectComponents(Node& node, std::vector<Handle<Component>>& out) {
    for (auto& c : node.components_) {
        out.push_back(c->handle<Component>());
    }
    for (auto& child : node.children_) {
        CollectComponents(*child, out);
    }
}

// ---- the start and update passes ----------------------------------------------------------

void Lifecycle::CollectPointers(Node& node, bool activeOnly, std::vector<Component*>& out) {
    for (auto& c : node.components_) {
        out.push_back(c.get());
    }
    for (auto& child : node.children_) {
        if (!activeOnly || child->activeSelf()) {
            CollectPointers(*child, activeOnly, out);
        }
    }
}

// Sorts the waiting list without walking the tree: entries gone or started are dropped, those on
// inactive nodes parked in `inactiveStart_`, the rest packed to the front in order. Parked entries
// return only after another activation, so hidden parts cost nothing per frame. Of five waiting,
// with one gone and two inactive, two are kept and two parked.
bool Lifecycle::AnyReadyToStart() {
    if (activationsSeen_ != activations_) {
        activationsSeen_ = activations_;
        pendingStart_.insert(pendingStart_.end(), std::make_move_iterator(inactiveStart_.begin()),
                             std::make_move_iterator(inactiveStart_.end()));
        inactiveStart_.clear();
    }
    bool any = false;
    size_t kept = 0;
    for (Handle<Component>& h : pendingStart_) {
        const Component* c = h.get();
        if (!c || c->started_) {
            continue;
        }
        if (!c->node().activeInHierarchy()) {
            inactiveStart_.push_back(std::move(h));
            continue;
        }
        // A disabled component stays in the list, as it may be enabled later, but is no reason to
        // walk the tree.
        any = any || (!c->IsDestroyed() && c->enabled);
        if (&pendingStart_[kept] != &h) {
            pendingStart_[kept] = std::move(h);
        }
        ++kept;
    }
    pendingStart_.resize(kept);
    return any;
}

void Lifecycle::RunStarts() {
    if (!AnyReadyToStart()) {
        return; // the walk below would start nothing
    }
    const Scheduler& scheduler = world_.scheduler();
    // While this is above zero FlushDestroyed frees nothing, so the raw pointers in `pass_` stay
    // valid even if a Start destroys things.
    ++passDepth_;
    pass_.clear();
    // Inactive nodes are collected too: a Start may activate a node further on, whose components
    // then start in this same pass.
    CollectPointers(world_.sceneRoot(), false, pass_);
    CollectPointers(world_.persistentRoot(), false, pass_);
    for (Component* c : pass_) {
        if (IsLiveComponent(c) && c->awake_ && !c->started_ && c->enabled &&
            c->node().activeInHierarchy() && !scheduler.IsPaused(c->node())) {
            c->started_ = true;
            c->Start();
        }
    }
    --passDepth_;
}

void Lifecycle::RunUpdates() {
    const Scheduler& scheduler = world_.scheduler();
    ++passDepth_;
    pass_.clear();
    // Just the active nodes: one activated by an Update during this pass gets its first Update in
    // the next.
    CollectPointers(world_.sceneRoot(), true, pass_);
    CollectPointers(world_.persistentRoot(), true, pass_);
    for (Component* c : pass_) {
        if (IsLiveComponent(c) && c->started_ && c->enabled && c->node().activeInHierarchy() &&
            !scheduler.IsPaused(c->node())) {
            c->Update();
        }
    }
    --passDepth_;
}

// ---- destruction --------------------------------------------------------------------------

void Lifecycle::RequestDestroy(Node& node) {
    // The flag keeps a second request for the same node out of the queue.
    if (!node.destroyRequested_) {
        node.destroyRequested_ = true;
        destroyNodes_.push_back(node.handle());
    }
}

void Lifecycle::RequestDestroy(Component& component) {
    if (!component.destroyRequested_) {
        component.destroyRequested_ = true;
        destroyComponents_.push_back(component.handle<Component>());
    }
}

void Lifecycle::DestroyImmediate(Node& node) {
    Node* parent = node.parent();
    // A root has no parent to be detached from, so it is left alone.
    if (!parent) {
        return;
    }
    RemoveNow(node);
    graveyard_.push_back(parent->DetachChild(node));
}

// Children go before their parent, last to first. The node is marked dead before `gone_` is
// raised, so listeners already find its handles null.
void Lifecycle::RemoveNow(Node& node) {
    for (int i = node.childCount() - 1; i >= 0; --i) {
        RemoveNow(node.child(i));
    }
    for (auto& c : node.components_) {
        if (c->life_->alive) {
            DestroyComponentNow(*c);
        }
    }
    node.life_->alive = false;
    if (node.gone_) {
        node.gone_->Raise();
    }
}

void Lifecycle::DestroyComponentNow(Component& c) {
    world_.scheduler().StopRoutinesOf(c);
    if (c.awake_ && !c.started_) {
        c.started_ = true; // never starts now
    }
    // A component that never woke gets no OnDestroy. Its handles still work during the call and
    // turn null just after it.
    if (c.awake_) {
        c.OnDestroy();
    }
    c.life_->alive = false;
}

void Lifecycle::ClearRoot(Node& root) {
    // The count is read afresh each round, as an OnDestroy may add or remove children.
    while (root.childCount() > 0) {
        Node& last = root.child(root.childCount() - 1);
        DestroyImmediate(last);
    }
    // What a scene put on the root belongs to that scene as much as its nodes do: left there,
    // each visit would add another, and the next scene would find the old ones first.
    auto& own = root.components_;
    for (size_t i = 0; i < own.size(); ++i) { // by index: OnDestroy may add to the list
        if (own[i]->life_->alive) {
            DestroyComponentNow(*own[i]);
        }
    }
    for (auto& c : own) {
        componentGraveyard_.push_back(std::move(c));
    }
    own.clear();
}

void Lifecycle::FlushDestroyed() {
    // Destroying may request further destruction (OnDestroy handlers); loop until settled.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // Moved out first, so requests made by handlers go into a fresh list and are met by
        // another round.
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& h : nodes) {
            if (Node* n = h.get()) {
                DestroyImmediate(*n);
            }
        }
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            // Its node may have been destroyed just above, and the component with it.
            if (!c) {
                continue;
            }
            DestroyComponentNow(*c);
            // Searched for after OnDestroy has run, because that call may have changed the list.
            auto& list = c->node().components_;
            auto it =
                std::find_if(list.begin(), list.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            if (it != list.end()) {
                componentGraveyard_.push_back(std::move(*it));
                list.erase(it);
            }
        }
    }
    // Otherwise the removed objects wait in the graveyards for a later flush, since code belonging
    // to one of them may still be on the stack.
    if (!world_.scheduler().resuming() && passDepth_ == 0) {
        FreeRemoved();
    }
}

void Lifecycle::FreeRemoved() {
    graveyard_.clear();
    componentGraveyard_.clear();
}

} // namespace engine
