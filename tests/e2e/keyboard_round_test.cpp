// A round played from the keyboard alone, through the program's own frame loop on the headless
// backend: Enter on the menu, the arrows and Enter in the hand, Tab at the stock, Enter on the
// end-of-round window. Nothing touches the screen; the trace shows what the keys did.
#include "app/GameManager.h"
#include "cli/Runner.h"
#include "engine/Node.h"
#include "platform/HeadlessBackend.h"
#include "scenes/KeyboardPlay.h"
#include "scenes/PlayerView.h"
#include "scenes/Scenes.h"
#include "support/ForwardingBackend.h"
#include "support/TempDir.h"
#include "table/Game.h"
#include "ui/FocusRing.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::Key;

// The headless backend with a player at the keyboard: every few frames it looks at the screen
// and presses one key, as a person would.
class KeyboardPlayer : public testing_support::ForwardingBackend {
public:
    explicit KeyboardPlayer(platform::HeadlessBackend& inner)
        : ForwardingBackend(inner), inner_(inner) {}
    bool PollEvents(std::vector<engine::PointerEvent>& out) override {
        if (++frame_ % 6 == 0 && !Decide()) {
            return false;
        }
        return inner_.PollEvents(out);
    }
    void TakeKeyEvents(std::vector<engine::KeyEvent>& out) override { inner_.TakeKeyEvents(out); }

    int ends = 0, chosen = 0, draws = 0;

private:
    void Press(Key key) { inner_.InjectKey({key, false}); }
    // False once the second round has been dealt: the run is over.
    bool Decide() {
        GameManager* gm = GameManager::Instance;
        if (gm == nullptr) {
            return true;
        }
        engine::World& world = gm->world();
        if (world.scenes().activeScene() == "MainMenu") {
            Press(Key::Enter); // the menu's first button: play with pictures
            return true;
        }
        Game* game = gm->world().sceneRoot().GetComponentInChildren<Game>();
        if (game == nullptr) {
            return true;
        }
        if (game->Table().round == 2) {
            return false;
        }
        if (game->endRoundWindow->activeSelf()) {
            Press(Key::Enter); // Continue
            return true;
        }
        if (!OpenStockTiles(*game).empty()) {
            ++draws;
            Press(Key::Tab);
            return true;
        }
        auto* play = world.sceneRoot().GetComponentInChildren<KeyboardPlay>();
        if (play->ChoosingEnd()) {
            // Over to the other end and back now and then, then down it goes.
            ++chosen;
            Press(chosen % 3 == 1 ? Key::Right : chosen % 3 == 2 ? Key::Left : Key::Enter);
            return true;
        }
        if (!LitHandTiles(*game).empty()) {
            const auto* ring =
                world.sceneRoot().FindDescendant("FocusRing")->GetComponent<ui::FocusRing>();
            Press(ring->Visible() && ++moves_ % 2 == 0 ? Key::Enter : Key::Right);
        }
        return true;
    }
    platform::HeadlessBackend& inner_;
    long frame_ = 0;
    int moves_ = 0;
};

std::vector<nlohmann::json> ReadTrace(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

} // namespace

TEST(KeyboardRound, AWholeRoundFromTheKeysThroughTheFrameLoop) {
    testing_support::TempDir dir;
    platform::BackendOptions backendOptions;
    backendOptions.headless = true;
    backendOptions.assetsDir = DOMINOES_ASSETS;
    backendOptions.dataDir = (dir.path / "data").string();
    std::string error;
    auto headless = platform::HeadlessBackend::Create(backendOptions, &error);
    ASSERT_TRUE(headless) << error;
    KeyboardPlayer keys(*headless);
    cli::Options options;
    options.fast = true;
    options.headless = true;
    options.frames = 20000;
    options.seed = 5;
    options.traceFile = (dir.path / "trace.jsonl").string();
    const cli::GameHooks hooks{[](engine::World& w) { RegisterAllScenes(w); }, FirstSceneName(),
                               [](engine::World& w) {
                                   BuildPersistentObjects(w);
                               }};
    ASSERT_EQ(cli::Run(options, keys, hooks), 0);

    int rounds = 0, playerPlays = 0, roundEnds = 0, playerDraws = 0;
    for (const nlohmann::json& e : ReadTrace(options.traceFile)) {
        rounds += e["event"] == "round_start" ? 1 : 0;
        roundEnds += e["event"] == "round_end" ? 1 : 0;
        playerPlays += e["event"] == "play" && e["side"] == "PLAYER" ? 1 : 0;
        playerDraws += e["event"] == "draw" && e["side"] == "PLAYER" ? 1 : 0;
    }
    EXPECT_EQ(rounds, 2) << "the second round was dealt after Enter on the round's window";
    EXPECT_EQ(roundEnds, 1);
    EXPECT_GE(playerPlays, 3);
    EXPECT_EQ(playerDraws, keys.draws) << "each Tab at the stock took one tile";
    EXPECT_GT(keys.chosen, 0) << "a tile that fitted both ends was carried to an end";
}
