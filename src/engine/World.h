#pragma once
// The world: the node tree of the current scene and of the persistent nodes, the clock, and
// the parts that act on them, which it hands out: the scheduler of timed routines, input
// dispatch, scene switching, the life of nodes and components, the screen and the services.
// One frame:
//   (1) clock advances  (2) pointer events  (3) Start of new components  (4) Update in tree
//   order  (5) routines waiting for the next frame or seconds  (6) destroyed nodes removed
//   (7) frame drawn  (8) end-of-frame routines, then what they destroyed is removed.
// A requested scene change is applied after (8).
#include "engine/Clock.h"
#include "engine/InputDispatch.h"
#include "engine/Lifecycle.h"
#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/SceneSwitch.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Services.h"
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class World {
public:
    World(WorldServices services, bool fixedClock = true);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Node& sceneRoot() { return *sceneRoot_; }
    Node& persistentRoot() { return *persistentRoot_; }

    // The parts.
    Scheduler& scheduler() { return scheduler_; }
    InputDispatch& input() { return input_; }
    SceneSwitch& scenes() { return scenes_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    const Screen& screen() const { return screen_; }
    // The started components lay themselves out again when the size in world units changes.
    void SetScreenPixels(int width, int height);

    const Clock& clock() const { return clock_; }
    Clock& clock() { return clock_; }
    double time() const { return clock_.time(); }
    float deltaTime() const { return clock_.deltaTime(); }
    long frameCount() const { return clock_.frameCount(); }

    const Services& services() const { return services_; }
    TextMeasurer& text() const { return services_.text(); }
    AudioDevice& audio() const { return services_.audio(); }
    Platform& platform() const { return services_.platform(); }
    PreferenceStore& prefs() const { return services_.prefs(); }
    PreferenceStore& records() const { return services_.records(); }
    StoreFile& savedGame() const { return services_.savedGame(); }
    ByteSource& strongRandom() const { return services_.strongRandom(); }
    IntRandom& random() const { return services_.random(); }
    void Log(std::string_view line) const { services_.Log(line); }

    // One frame. `realSeconds` is the wall time since the last frame (ignored by a fixed clock).
    void Frame(double realSeconds = 0);
    std::function<void(World&)> onDraw; // step 7
    void BuildDrawList(DrawList& out) const;
    Color clearColor = Color::Black();

private:
    Services services_;
    Clock clock_;
    Screen screen_;
    Scheduler scheduler_{*this};
    Lifecycle lifecycle_{*this};
    InputDispatch input_{*this};
    SceneSwitch scenes_{*this};
    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> persistentRoot_;
};

} // namespace engine
