// Keeps the saved state changing for the kill test: world after world (the menu or the game
// scene, in turn), it earns diamonds and buys or picks a theme through the real buttons'
// handlers. Just before each save replaces the file it prints the values being saved, one
// JSON object per line, so the test knows every state the file may legitimately hold.
// Usage: store_writer PREFS_FILE SEED
#include "app/GameManager.h"
#include "app/MainMenu.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "scenes/GameScene.h"
#include "scenes/ManagerObject.h"
#include "scenes/MenuScene.h"
#include "table/Game.h"
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {

void PrintValues(const engine::PreferenceStore& prefs) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : prefs.values()) {
        std::visit([&, &key = key](const auto& x) { json[key] = x; }, value);
    }
    std::printf("%s\n", json.dump().c_str());
    std::fflush(stdout);
}

// One world: the manager from a boot scene, then the menu or the game.
void Session(engine::PreferenceStore& prefs, uint64_t seed, bool inGame) {
    engine::ApproxTextMeasurer text;
    engine::HeadlessAudio audio;
    engine::RecordingPlatform platform;
    platform.facts.assetsDir = DOMINOES_SOURCE_ASSETS;
    engine::SeededByteSource bytes(seed);
    engine::IntRandom random(seed);
    engine::World world({&text, &audio, &platform, &prefs, &bytes, &random}, true);
    world.SetScreenPixels(1080, 1920);
    world.scenes().RegisterScene(
        "Boot", [](engine::World& w, engine::Node& root) { BuildManagerObject(w, root); });
    RegisterMenuScene(world);
    RegisterGameScene(world);
    world.scenes().LoadScene("Boot");
    world.scenes().ApplyPendingScene();
    world.scenes().LoadScene(inGame ? "Game" : kMenuSceneName);
    world.scenes().ApplyPendingScene();
    world.Frame();
    GameManager& gm = *GameManager::Instance;
    for (int purchase = 0; purchase < 3; ++purchase) {
        const int theme = random.Range(0, static_cast<int>(gm.themes.size()));
        gm.AddDiamonds(gm.themes[static_cast<size_t>(theme)].price + random.Range(0, 3));
        if (inGame) {
            gm.world().sceneRoot().GetComponentInChildren<Game>()->windows().PressThemeButton(
                theme);
        } else {
            world.sceneRoot().GetComponentInChildren<MainMenu>()->PressThemeButton(theme);
        }
        world.Frame();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: store_writer PREFS_FILE SEED\n", stderr);
        return 2;
    }
    const uint64_t seed = std::stoull(argv[2]);
    for (uint64_t round = 0;; ++round) {
        engine::PreferenceStore prefs(
            argv[1], [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
        prefs.Load();
        prefs.beforeRenameForTesting = [&prefs] {
            PrintValues(prefs);
        };
        Session(prefs, seed * 1000 + round, round % 2 == 1);
    }
}
