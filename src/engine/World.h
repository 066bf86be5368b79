#pragma once
// The world: the node tree of the current scene and of the persistent nodes, the clock, the
// timed routines, pointer input, scenes and the services the platform offers. One frame:
//   (1) clock advances  (2) pointer events  (3) Start of new components  (4) Update in tree
//   order  (5) routines waiting for the next frame or seconds  (6) destroyed nodes removed
//   (7) frame drawn  (8) end-of-frame routines, then what they destroyed is removed.
// A requested scene change is applied after (8).
#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/StoreFile.h"
#include "engine/Ui.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
using SceneBuilder = std::function<void(World&, Node& root)>;
// Builds a subtree under `parent` and returns its root ("create from template").
using Template = std::function<Node&(Node& parent)>;

struct WorldServices {
    TextMeasurer* text = nullptr;
    AudioDevice* audio = nullptr;
    Platform* platform = nullptr;
    PreferenceStore* prefs = nullptr;
    ByteSource* strongRandom = nullptr;
    IntRandom* random = nullptr;
    // A second store beside the preferences, for the player's records (same file rules); none
    // gives a store kept in memory.
    PreferenceStore* records = nullptr;
    // The game in progress, one document beside the preferences under the same file rules;
    // none keeps nothing.
    StoreFile* savedGame = nullptr;
};

enum class FramePhase {
    Clock = 1,
    Pointer = 2,
    Start = 3,
    Update = 4,
    Routines = 5,
    Destroy = 6,
    Draw = 7,
    EndOfFrame = 8
};

class SceneLoad {
public:
    float progress() const { return done_ ? 1.0f : 0.9f; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = false;
    const std::string& scene() const { return scene_; }

private:
    friend class World;
    std::string scene_;
    bool done_ = false;
};

struct PointerState {
    bool down = false;
    Vec2 pixel;
    Vec2 pressPixel;
    bool dragging = false;
    Handle<PointerTarget> pressed;
};

class World {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    World(WorldServices services, bool fixedClock = true);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Screen: any portrait aspect keeps the whole 1080 x 1920 reference area visible.
    void SetScreenPixels(int width, int height);
    int ScreenPixelWidth() const { return pixelW_; }
    int ScreenPixelHeight() const { return pixelH_; }
    Vec2 ScreenSize() const { return screen_; } // world units
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 PixelToWorld(Vec2 pixel) const;
    Vec2 WorldToPixel(Vec2 world) const;

    Node& sceneRoot() { return *sceneRoot_; }
    Node& persistentRoot() { return *persistentRoot_; }

    const Clock& clock() const { return clock_; }
    Clock& clock() { return clock_; }
    double time() const { return clock_.time(); }
    float deltaTime() const { return clock_.deltaTime(); }
    long frameCount() const { return clock_.frameCount(); }
    // The clock of the nearest pause group above `node`, else the game clock.
    double TimeAt(const Node& node) const;
    // Whether the nearest pause group above `node` is paused.
    bool IsPaused(const Node& node) const;
    void CountPausedGroup(int change) { pausedGroups_ += change; }

    // Whether the program's window has the input focus; the backend reports changes, and
    // every active component hears them.
    bool focused() const { return focused_; }
    void SetFocused(bool focused);

    TextMeasurer& text() const { return *services_.text; }
    AudioDevice& audio() const { return *services_.audio; }
    Platform& platform() const { return *services_.platform; }
    PreferenceStore& prefs() const { return *services_.prefs; }
    PreferenceStore& records() const {
        return services_.records ? *services_.records : memoryRecords_;
    }
    StoreFile& savedGame() const {
        return services_.savedGame ? *services_.savedGame : memorySavedGame_;
    }
    ByteSource& strongRandom() const { return *services_.strongRandom; }
    IntRandom& random() const { return *services_.random; }
    void Log(std::string_view line) const { services_.platform->Log(line); }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    void RemoveSceneLoadedListener(int id);
    // Moves the node to the persistent root, so it survives scene changes.
    void MarkPersistent(Node& node);
    // Applies a pending scene change now (the frame loop does this after step 8).
    void ApplyPendingScene();

    // Templates: components created while building wake when the outermost build ends.
    Node& Instantiate(const Template& tpl, Node& parent);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Pointer input.
    void QueuePointer(PointerEvent event) { pendingPointer_.push_back(event); }
    // Keys, heard by the key listeners after the frame's pointer events.
    void QueueKey(KeyEvent event) { pendingKeys_.push_back(event); }
    // The player's last act was a key rather than a touch or a click: the game then shows
    // where the keys act. Pointer events the game makes from keys leave it as it is.
    bool keysInUse() const { return keysInUse_; }
    const PointerState& pointer() const { return pointer_; }
    PointerData PointerAt(Vec2 pixel) const;
    float dragThresholdPixels = 10;
    // The top-most live element under the pixel, and the pointer target it belongs to.
    Node* HitTest(Vec2 pixel) const;
    PointerTarget* TargetAt(Vec2 pixel) const;

    // One frame. `realSeconds` is the wall time since the last frame (ignored by a fixed clock).
    void Frame(double realSeconds = 0);
    std::function<void(World&)> onDraw;      // step 7
    std::function<void(FramePhase)> onPhase; // for tests: each step as it begins
    void BuildDrawList(DrawList& out) const;
    Color clearColor = Color::Black();

    // Routines (used through Component::StartRoutine).
    int StartRoutine(Component& owner, Routine routine);
    void StopRoutine(int id);
    void StopRoutinesOf(const Component& owner);
    int RunningRoutines() const;
    // Seconds until the first routine waiting out a time is due, each on its owner's clock;
    // infinity when none is (a loop that sleeps while the screen is still wakes for it).
    double SecondsToNextTimedWait() const;
    long currentFrame() const { return clock_.frameCount(); }
    int currentPhase() const { return phase_; }

    // Destruction (through Node::Destroy and the component helpers).
    void RequestDestroy(Node& node);
    void RequestDestroy(Component& component);
    // Removes the node at once: it stops counting as a child and its handles empty now;
    // its memory is freed at the next safe point.
    void DestroyImmediate(Node& node);
    void FlushDestroyed();

    // Called by nodes and components.
    void OnComponentAdded(Component& c);
    void OnActivated(Node& node);
    void OnDeactivated(Node& node);
    void OnReparented() { ++activations_; }

private:
    struct RoutineEntry {
        int id = 0;
        Component* owner = nullptr;
        Handle<Component> ownerHandle;
        Routine routine;
        bool stopped = false;
    };
    void DispatchPointer();
    void ReleasePointer(Vec2 pixel);
    void DispatchKeys();
    void RunStarts();
    void RunUpdates();
    void ResumeRoutines(bool endOfFrame);
    // A live routine whose owner's clock runs: its wait can end.
    bool MayResume(const RoutineEntry& e) const;
    bool Resume(RoutineEntry& entry);
    void CompactRoutines();
    void Phase(FramePhase p);
    void NotifyResized();
    // Calls each live, enabled component of an active node, the scene's first: those awake, or
    // only those started.
    void NotifyActive(bool startedOnly, const std::function<void(Component&)>& call);
    void CollectComponents(Node& node, std::vector<Handle<Component>>& out);
    void CollectActiveComponents(Node& node, std::vector<Handle<Component>>& out);
    // Raw pointers for the start and update passes: nothing is freed while a pass runs.
    static void CollectPointers(Node& node, bool activeOnly, std::vector<Component*>& out);
    bool AnyReadyToStart();
    void WakeSubtree(Node& node);
    void Wake(Component& c);
    void RemoveNow(Node& node);
    void DestroyComponentNow(Component& c);
    void DrawNode(const Node& node, const Affine2& parentWorld, float alpha, DrawList& out,
                  size_t& used) const;
    void HitNode(const Node& node, const Affine2& parentWorld, Vec2 point, bool paused,
                 Node*& best) const;
    void ClearScene();

    WorldServices services_;
    mutable PreferenceStore memoryRecords_;
    mutable StoreFile memorySavedGame_{"", "saved game", "", 0};
    Clock clock_;
    int pausedGroups_ = 0; // while none is paused, nothing need look for them
    bool focused_ = true;
    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> persistentRoot_;
    int pixelW_ = 540, pixelH_ = 960;
    Vec2 screen_{kReferenceWidth, kReferenceHeight};
    float pixelsPerUnit_ = 0.5f;

    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> pendingLoad_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
    int nextListener_ = 1;

    int buildDepth_ = 0;
    std::vector<Handle<Component>> toWake_;

    std::vector<PointerEvent> pendingPointer_;
    PointerState pointer_;
    std::vector<KeyEvent> pendingKeys_;
    bool keysInUse_ = false;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    int nextRoutine_ = 1;
    int resumeDepth_ = 0;
    int phase_ = 0;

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
