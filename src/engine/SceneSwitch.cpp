/*
 * Keeps the scene builders and carries out scene changes in two steps: a load call records a
 * request, and ApplyPendingScene later tears down the old nodes, builds the new scene and tells
 * the listeners. Names are checked when requested, so the builder lookup finds an entry.
 */
#include "engine/SceneSwitch.h"
#include "engine/World.h"

namespace engine {

void SceneSwitch::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

void SceneSwitch::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        world_.Log("unknown scene: " + name);
        return;
    }
    pendingScene_ = name;
}

std::shared_ptr<SceneLoad> SceneSwitch::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->scene_ = name;
    if (!HasScene(name)) {
        world_.Log("unknown scene: " + name);
        // Already done, so a caller waiting on the load is not left hanging.
        load->done_ = true;
        return load;
    }
    pendingLoad_ = load;
    return load;
}

int SceneSwitch::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    sceneListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void SceneSwitch::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneListeners_, [id](const auto& l) { return l.first == id; });
}

void SceneSwitch::MarkPersistent(Node& node) {
    Node& persistent = world_.persistentRoot();
    if (node.parent() && node.parent() != &persistent) {
        node.SetParent(persistent);
    }
}

void SceneSwitch::ApplyPendingScene() {
    std::string name = pendingScene_;
    // An allowed background load wins over a name from LoadScene, which is dropped.
    if (pendingLoad_ && pendingLoad_->allowSceneActivation) {
        name = pendingLoad_->scene_;
        pendingLoad_->done_ = true;
        pendingLoad_.reset();
    }
    // Cleared before building, so a load requested by the builder or a listener stays pending for
    // the next call.
    pendingScene_.clear();
    if (name.empty()) {
        return;
    }
    Lifecycle& life = world_.lifecycle();
    life.ClearRoot(world_.sceneRoot());
    life.FlushDestroyed();
    activeScene_ = name;
    life.BeginBuild();
    scenes_[name](world_, world_.sceneRoot());
    life.EndBuild();
    // Iterates a copy because a listener may add or remove listeners.
    const auto listeners = sceneListeners_;
    for (const auto& [id, fn] : listeners) {
        fn(name);
    }
}

} // namespace engine
