#include "engine/World.h"
#include "engine/PauseGroup.h"
#include <algorithm>
#include <iterator>
#include <limits>

namespace engine {

namespace {

bool IsLiveComponent(const Component* c) {
    return c && !c->IsDestroyed();
}

} // namespace

World::World(WorldServices services, bool fixedClock)
    : services_(services), clock_(fixedClock),
      sceneRoot_(std::make_unique<Node>(*this, "SceneRoot")),
      persistentRoot_(std::make_unique<Node>(*this, "PersistentRoot")) {
    SetScreenPixels(pixelW_, pixelH_);
}

World::~World() {
    // Components may still look at the world from OnDestroy; tear the trees down first.
    ClearScene();
    RemoveNow(*persistentRoot_);
    persistentRoot_.reset();
    sceneRoot_.reset();
    graveyard_.clear();
    componentGraveyard_.clear();
    routines_.clear();
}

void World::SetScreenPixels(int width, int height) {
    const Vec2 before = screen_;
    pixelW_ = std::max(width, 1);
    pixelH_ = std::max(height, 1);
    pixelsPerUnit_ = std::min(pixelW_ / kReferenceWidth, pixelH_ / kReferenceHeight);
    screen_ = {pixelW_ / pixelsPerUnit_, pixelH_ / pixelsPerUnit_};
    if (!(before == screen_) && sceneRoot_) {
        NotifyResized();
    }
}

// Started components lay themselves out again, parents before children as at the start.
void World::NotifyResized() {
    NotifyActive(true, [](Component& c) { c.OnScreenResized(); });
}

void World::SetFocused(bool focused) {
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    NotifyActive(false, [focused](Component& c) { c.OnFocusChanged(focused); });
}

void World::NotifyActive(bool startedOnly, const std::function<void(Component&)>& call) {
    std::vector<Handle<Component>> comps;
    CollectActiveComponents(*sceneRoot_, comps);
    CollectActiveComponents(*persistentRoot_, comps);
    for (const auto& h : comps) {
        Component* c = h.get();
        if (IsLiveComponent(c) && (startedOnly ? c->started_ : c->awake_) && c->enabled &&
            c->node().activeInHierarchy()) {
            call(*c);
        }
    }
}

// ---- pause groups -------------------------------------------------------------------------

namespace {

const PauseGroup* NearestPauseGroup(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (const auto* group = n->GetComponent<PauseGroup>()) {
            return group;
        }
    }
    return nullptr;
}

} // namespace

double World::TimeAt(const Node& node) const {
    const PauseGroup* group = NearestPauseGroup(node);
    return group ? group->time() : time();
}

bool World::IsPaused(const Node& node) const {
    if (pausedGroups_ == 0) {
        return false;
    }
    const PauseGroup* group = NearestPauseGroup(node);
    return group && group->paused();
}

Vec2 World::PixelToWorld(Vec2 pixel) const {
    return {pixel.x / pixelsPerUnit_ - screen_.x * 0.5f,
            screen_.y * 0.5f - pixel.y / pixelsPerUnit_};
}

Vec2 World::WorldToPixel(Vec2 w) const {
    return {(w.x + screen_.x * 0.5f) * pixelsPerUnit_, (screen_.y * 0.5f - w.y) * pixelsPerUnit_};
}

// ---- scenes -------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log("unknown scene: " + name);
        return;
    }
    pendingScene_ = name;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->scene_ = name;
    if (!HasScene(name)) {
        Log("unknown scene: " + name);
        load->done_ = true;
        return load;
    }
    pendingLoad_ = load;
    return load;
}

int World::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    sceneListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneListeners_, [id](const auto& l) { return l.first == id; });
}

void World::MarkPersistent(Node& node) {
    if (node.parent() && node.parent() != persistentRoot_.get()) {
        node.SetParent(*persistentRoot_);
    }
}

void World::ClearScene() {
    while (sceneRoot_->childCount() > 0) {
        Node& last = sceneRoot_->child(sceneRoot_->childCount() - 1);
        DestroyImmediate(last);
    }
    // What a scene put on the root belongs to that scene as much as its nodes do: left there,
    // each visit would add another, and the next scene would find the old ones first.
    auto& own = sceneRoot_->components_;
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

void World::ApplyPendingScene() {
    std::string name = pendingScene_;
    if (pendingLoad_ && pendingLoad_->allowSceneActivation) {
        name = pendingLoad_->scene_;
        pendingLoad_->done_ = true;
        pendingLoad_.reset();
    }
    pendingScene_.clear();
    if (name.empty()) {
        return;
    }
    ClearScene();
    FlushDestroyed();
    activeScene_ = name;
    BeginBuild();
    scenes_[name](*this, *sceneRoot_);
    EndBuild();
    const auto listeners = sceneListeners_;
    for (const auto& [id, fn] : listeners) {
        fn(name);
    }
}

// ---- building and waking ------------------------------------------------------------------

Node& World::Instantiate(const Template& tpl, Node& parent) {
    BeginBuild();
    Node& made = tpl(parent);
    EndBuild();
    return made;
}

void World::EndBuild() {
    if (--buildDepth_ > 0) {
        return;
    }
    // Waking may add components (which wake at once) and build templates (which queue).
    for (size_t i = 0; i < toWake_.size(); ++i) {
        Component* c = toWake_[i].get();
        if (IsLiveComponent(c) && !c->awake_ && c->node().activeInHierarchy()) {
            Wake(*c);
        }
    }
    toWake_.clear();
}

void World::OnComponentAdded(Component& c) {
    if (buildDepth_ > 0) {
        toWake_.push_back(c.handle<Component>());
        return;
    }
    if (c.node().activeInHierarchy()) {
        Wake(c);
    }
}

void World::Wake(Component& c) {
    c.awake_ = true;
    pendingStart_.push_back(c.handle<Component>());
    c.Awake();
    if (!c.IsDestroyed() && c.node().activeInHierarchy()) {
        c.OnEnable();
    }
}

void World::WakeSubtree(Node& node) {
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

void World::OnActivated(Node& node) {
    ++activations_;
    if (buildDepth_ > 0) {
        CollectComponents(node, toWake_);
        return;
    }
    WakeSubtree(node);
}

void World::OnDeactivated(Node& node) {
    // A routine stops when its owner is deactivated, even if it is activated again later.
    std::vector<Handle<Component>> comps;
    CollectActiveComponents(node, comps);
    for (const auto& h : comps) {
        if (Component* c = h.get()) {
            StopRoutinesOf(*c);
            if (c->awake_) {
                c->OnDisable();
            }
        }
    }
}

// The components of the node and of its descendants that are active themselves.
void World::CollectActiveComponents(Node& node, std::vector<Handle<Component>>& out) {
    for (auto& c : node.components_) {
        out.push_back(c->handle<Component>());
    }
    for (auto& child : node.children_) {
        if (child->activeSelf()) {
            CollectActiveComponents(*child, out);
        }
    }
}

void World::CollectComponents(Node& node, std::vector<Handle<Component>>& out) {
    for (auto& c : node.components_) {
        out.push_back(c->handle<Component>());
    }
    for (auto& child : node.children_) {
        CollectComponents(*child, out);
    }
}

// ---- destruction --------------------------------------------------------------------------

void World::RequestDestroy(Node& node) {
    if (!node.destroyRequested_) {
        node.destroyRequested_ = true;
        destroyNodes_.push_back(node.handle());
    }
}

void World::RequestDestroy(Component& component) {
    if (!component.destroyRequested_) {
        component.destroyRequested_ = true;
        destroyComponents_.push_back(component.handle<Component>());
    }
}

void World::DestroyImmediate(Node& node) {
    Node* parent = node.parent();
    if (!parent) {
        return;
    }
    RemoveNow(node);
    graveyard_.push_back(parent->DetachChild(node));
}

// Runs OnDestroy and stops routines for the subtree, children first, and empties its handles.
void World::RemoveNow(Node& node) {
    for (int i = node.childCount() - 1; i >= 0; --i) {
        RemoveNow(node.child(i));
    }
    for (auto& c : node.components_) {
        if (c->life_->alive) {
            DestroyComponentNow(*c);
        }
    }
    node.life_->alive = false;
}

void World::DestroyComponentNow(Component& c) {
    StopRoutinesOf(c);
    if (c.awake_ && !c.started_) {
        c.started_ = true; // never starts now
    }
    if (c.awake_) {
        c.OnDestroy();
    }
    c.life_->alive = false;
}

void World::FlushDestroyed() {
    // Destroying may request further destruction (OnDestroy handlers); loop until settled.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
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
            if (!c) {
                continue;
            }
            DestroyComponentNow(*c);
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
    if (resumeDepth_ == 0 && passDepth_ == 0) {
        graveyard_.clear();
        componentGraveyard_.clear();
    }
}

// ---- routines -----------------------------------------------------------------------------

void MarkWait(Routine::promise_type& promise, WaitKind kind, double seconds) {
    promise.wait = kind;
    promise.waitFrame = promise.world->currentFrame();
    promise.waitPhase = promise.world->currentPhase();
    promise.until = (promise.owner ? promise.owner->time() : promise.world->time()) + seconds;
}

int World::StartRoutine(Component& owner, Routine routine) {
    if (routine.Done() || owner.IsDestroyed() || !owner.node().activeInHierarchy()) {
        Log("a routine was started on an inactive or destroyed object and does not run");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutine_++;
    entry->owner = &owner;
    entry->ownerHandle = owner.handle<Component>();
    entry->routine = std::move(routine);
    entry->routine.handle().promise().world = this;
    entry->routine.handle().promise().owner = &owner;
    RoutineEntry& ref = *entry;
    routines_.push_back(std::move(entry));
    const int id = ref.id;
    Resume(ref);
    return id;
}

bool World::Resume(RoutineEntry& entry) {
    ++resumeDepth_;
    entry.routine.Step();
    --resumeDepth_;
    return entry.routine.Done();
}

void World::StopRoutine(int id) {
    for (auto& r : routines_) {
        if (r->id == id) {
            r->stopped = true;
        }
    }
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner) {
            r->stopped = true;
        }
    }
}

int World::RunningRoutines() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) {
        return !r->stopped && !r->routine.Done();
    }));
}

bool World::MayResume(const RoutineEntry& e) const {
    return !e.stopped && !e.routine.Done() && e.ownerHandle && !IsPaused(e.owner->node());
}

double World::SecondsToNextTimedWait() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : routines_) {
        if (!MayResume(*e)) {
            continue;
        }
        const auto& p = e->routine.Innermost().promise();
        if (p.wait == WaitKind::Seconds) {
            soonest = std::min(soonest, std::max(0.0, p.until - e->owner->time()));
        }
    }
    return soonest;
}

void World::ResumeRoutines(bool endOfFrame) {
    const long frame = currentFrame();
    // Routines started during this pass have waits stamped now and are not due yet.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (!MayResume(e)) {
            continue;
        }
        const auto& p = e.routine.Innermost().promise();
        bool due = false;
        if (endOfFrame) {
            due = p.wait == WaitKind::EndOfFrame &&
                  (p.waitFrame < frame || p.waitPhase < static_cast<int>(FramePhase::EndOfFrame));
        } else if (p.waitFrame < frame) {
            due = p.wait == WaitKind::NextFrame ||
                  (p.wait == WaitKind::Seconds && e.owner->time() >= p.until);
        }
        if (due) {
            Resume(e);
        }
    }
    CompactRoutines();
}

void World::CompactRoutines() {
    if (resumeDepth_ > 0) {
        return;
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
        return r->stopped || r->routine.Done() || !r->ownerHandle;
    });
}

// ---- the frame ----------------------------------------------------------------------------

void World::Phase(FramePhase p) {
    phase_ = static_cast<int>(p);
    if (onPhase) {
        onPhase(p);
    }
}

void World::Frame(double realSeconds) {
    Phase(FramePhase::Clock);
    clock_.Advance(realSeconds);
    services_.audio->Advance(clock_.time());
    Phase(FramePhase::Pointer);
    DispatchPointer();
    DispatchKeys();
    Phase(FramePhase::Start);
    RunStarts();
    Phase(FramePhase::Update);
    RunUpdates();
    Phase(FramePhase::Routines);
    ResumeRoutines(false);
    Phase(FramePhase::Destroy);
    FlushDestroyed();
    Phase(FramePhase::Draw);
    if (onDraw) {
        onDraw(*this);
    }
    Phase(FramePhase::EndOfFrame);
    ResumeRoutines(true);
    FlushDestroyed();
    ApplyPendingScene();
    phase_ = 0;
}

void World::CollectPointers(Node& node, bool activeOnly, std::vector<Component*>& out) {
    for (auto& c : node.components_) {
        out.push_back(c.get());
    }
    for (auto& child : node.children_) {
        if (!activeOnly || child->activeSelf()) {
            CollectPointers(*child, activeOnly, out);
        }
    }
}

bool World::AnyReadyToStart() {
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
        any = any || (!c->IsDestroyed() && c->enabled);
        if (&pendingStart_[kept] != &h) {
            pendingStart_[kept] = std::move(h);
        }
        ++kept;
    }
    pendingStart_.resize(kept);
    return any;
}

void World::RunStarts() {
    if (!AnyReadyToStart()) {
        return; // the walk below would start nothing
    }
    ++passDepth_;
    pass_.clear();
    CollectPointers(*sceneRoot_, false, pass_);
    CollectPointers(*persistentRoot_, false, pass_);
    for (Component* c : pass_) {
        if (IsLiveComponent(c) && c->awake_ && !c->started_ && c->enabled &&
            c->node().activeInHierarchy() && !IsPaused(c->node())) {
            c->started_ = true;
            c->Start();
        }
    }
    --passDepth_;
}

void World::RunUpdates() {
    ++passDepth_;
    pass_.clear();
    CollectPointers(*sceneRoot_, true, pass_);
    CollectPointers(*persistentRoot_, true, pass_);
    for (Component* c : pass_) {
        if (IsLiveComponent(c) && c->started_ && c->enabled && c->node().activeInHierarchy() &&
            !IsPaused(c->node())) {
            c->Update();
        }
    }
    --passDepth_;
}

} // namespace engine
