/*
 * Builds a whole game world on in-memory services and brings its first scene up before the
 * constructor returns. One seed feeds both random sources, and the platform keeps the latest log
 * lines for failure messages.
 */
#include "reliability/SceneWorld.h"
#include "app/GameManager.h"
#include "engine/Node.h"
#include "table/Game.h"
#include "scenes/Scenes.h"

namespace reliability {

namespace {
constexpr size_t kKeptLines = 40;
} // namespace

void QuietPlatform::Log(std::string_view line) {
    ++lines;
    recent.emplace_back(line);
    // The 41st line pushes out the first, while `lines` goes on counting.
    if (recent.size() > kKeptLines) {
        recent.pop_front();
    }
}

SceneWorld::SceneWorld(uint64_t seed) : bytes(seed), random(seed) {
    platform.facts.assetsDir = DOMINOES_SOURCE_ASSETS;
    world = std::make_unique<engine::World>(
        engine::WorldServices{&text, &audio, &platform, &prefs, &bytes, &random}, true);
    world->SetScreenPixels(1080, 1920);
    RegisterAllScenes(*world);
    world->scenes().LoadScene(FirstSceneName());
    world->scenes().ApplyPendingScene();
}

SceneWorld::~SceneWorld() {
    // Detached before the world goes, so that teardown cannot report to a listener that may
    // already be gone.
    if (GameManager::Instance) {
        GameManager::Instance->roundEvents = nullptr;
    }
    world.reset();
}

std::string SceneWorld::RecentLog() const {
    std::string out;
    for (const std::string& line : platform.recent) {
        out += line + "\n";
    }
    return out;
}

Game* GameOnScreen(engine::World& world) {
    return world.sceneRoot().GetComponentInChildren<Game>();
}

} // namespace reliability
