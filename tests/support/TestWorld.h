#pragma once
// A world on the fixed clock with in-memory services, for tests that step frames.
#include "engine/World.h"
#include <memory>

namespace testing_support {

struct TestWorld {
    engine::ApproxTextMeasurer text;
    engine::HeadlessAudio audio;
    engine::RecordingPlatform platform;
    engine::PreferenceStore prefs;
    engine::ScriptedByteSource bytes{{0}};
    engine::IntRandom random{12345};
    std::unique_ptr<engine::World> world;

    explicit TestWorld(int w = 1080, int h = 1920) {
        world = std::make_unique<engine::World>(
            engine::WorldServices{&text, &audio, &platform, &prefs, &bytes, &random}, true);
        world->SetScreenPixels(w, h);
    }
    engine::World& operator*() { return *world; }
    engine::World* operator->() { return world.get(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Frame();
        }
    }
    // Press and release through the real pointer path, one frame each.
    void Tap(engine::Vec2 worldPoint) {
        const engine::Vec2 px = world->screen().WorldToPixel(worldPoint);
        world->input().QueuePointer({engine::PointerEvent::Type::Down, px});
        world->Frame();
        world->input().QueuePointer({engine::PointerEvent::Type::Up, px});
        world->Frame();
    }
};

} // namespace testing_support
