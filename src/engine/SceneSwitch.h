#pragma once
// Scenes by name: each is built by its builder under the scene root. Loading replaces every
// node that is not persistent, after the frame has ended; the scene-loaded listeners hear of
// it once the new scene's nodes woke. A background load is held at progress 0.9 until allowed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;
class Node;
using SceneBuilder = std::function<void(World&, Node& root)>;

class SceneLoad {
public:
    float progress() const { return done_ ? 1.0f : 0.9f; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = false;
    const std::string& scene() const { return scene_; }

private:
    friend class SceneSwitch;
    std::string scene_;
    bool done_ = false;
};

class SceneSwitch {
public:
    explicit SceneSwitch(World& world) : world_(world) {}
    SceneSwitch(const SceneSwitch&) = delete;
    SceneSwitch& operator=(const SceneSwitch&) = delete;

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    void RemoveSceneLoadedListener(int id);
    // Moves the node to the persistent root, so it survives scene changes.
    void MarkPersistent(Node& node);
    // Applies a pending scene change now (the frame loop does this after its last step).
    void ApplyPendingScene();

private:
    World& world_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> pendingLoad_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
    int nextListener_ = 1;
};

} // namespace engine
