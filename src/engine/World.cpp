/*
 * Builds the world, runs its frame in a fixed order of phases and takes it down. Each phase is
 * announced to the scheduler before its work runs. Destroyed nodes are flushed twice a frame,
 * before drawing and after the end-of-frame routines, and a pending scene is applied only after
 * the second flush.
 */
#include "engine/World.h"
#include "engine/DrawPass.h"

namespace engine {

World::World(WorldServices services, bool fixedClock)
    : services_(services), clock_(fixedClock),
      sceneRoot_(std::make_unique<Node>(*this, "SceneRoot")),
      persistentRoot_(std::make_unique<Node>(*this, "PersistentRoot")) {}

World::~World() {
    // Components may still look at the world from OnDestroy; tear the trees down first.
    lifecycle_.ClearRoot(*sceneRoot_);
    // Both trees go while the scheduler and the other parts still exist, because OnDestroy may
    // call them.
    lifecycle_.RemoveNow(*persistentRoot_);
    persistentRoot_.reset();
    sceneRoot_.reset();
    lifecycle_.FreeRemoved();
    scheduler_.Clear();
}

void World::SetScreenPixels(int width, int height) {
    // Components hear of a resize only when SetPixels returns true.
    if (screen_.SetPixels(width, height)) {
        lifecycle_.NotifyActive(true, [](Component& c) { c.OnScreenResized(); });
    }
}

void World::Frame(double realSeconds) {
    scheduler_.EnterPhase(FramePhase::Clock);
    clock_.Advance(realSeconds);
    audio().Advance(clock_.time());
    scheduler_.EnterPhase(FramePhase::Pointer);
    input_.Dispatch();
    scheduler_.EnterPhase(FramePhase::Start);
    lifecycle_.RunStarts();
    scheduler_.EnterPhase(FramePhase::Update);
    lifecycle_.RunUpdates();
    scheduler_.EnterPhase(FramePhase::Routines);
    scheduler_.ResumeRoutines(false);
    scheduler_.EnterPhase(FramePhase::Destroy);
    lifecycle_.FlushDestroyed();
    scheduler_.EnterPhase(FramePhase::Draw);
    if (onDraw) {
        onDraw(*this);
    }
    scheduler_.EnterPhase(FramePhase::EndOfFrame);
    scheduler_.ResumeRoutines(true);
    // Clears what onDraw or the end-of-frame routines destroyed before the scene can change.
    lifecycle_.FlushDestroyed();
    scenes_.ApplyPendingScene();
    scheduler_.EndFrame();
}

void World::BuildDrawList(DrawList& out) const {
    engine::BuildDrawList(*sceneRoot_, *persistentRoot_, screen_, clearColor, out);
}

} // namespace engine
