// Input at the wrong moment: random presses, moves and releases at random places and on
// whatever can be pressed, mixed with the built-in player so that rounds still end, from the
// splash through menus, windows and rounds, with the round's bookkeeping checked every frame.
#include "app/GameManager.h"
#include "cli/AutoPlayer.h"
#include "cli/Tally.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "reliability/RoundWatch.h"
#include "reliability/SceneWorld.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::PointerEvent;
using engine::Vec2;
using reliability::RoundWatch;
using reliability::SceneWorld;

constexpr long kPhaseFrames = 600; // the monkey and the built-in player take turns leading

// The platform hands the game one pointer whose presses and releases alternate (a second
// finger is ignored); the mixed streams of the monkey and the player pass through the same rule.
struct OnePointer {
    bool down = false;
    bool Pass(const engine::PointerEvent& e) {
        using T = engine::PointerEvent::Type;
        if (e.type == T::Move) {
            return true;
        }
        if ((e.type == T::Down) == down) {
            return false;
        }
        down = e.type == T::Down;
        return true;
    }
};

class Monkey {
public:
    Monkey(engine::World& world, uint64_t seed) : world_(world), random_(seed) {}

    // This frame's events: `busy` is the chance in percent that the monkey acts at all.
    void Step(int busy, std::vector<PointerEvent>& out) {
        if (random_.Range(0, 100) >= busy) {
            return;
        }
        const int pick = random_.Range(0, 100);
        const Vec2 at = pick < 50 ? OnSomething() : Anywhere();
        using T = PointerEvent::Type;
        const T type = pick % 5 == 0 ? T::Up : pick % 3 == 0 ? T::Move : T::Down;
        out.push_back({type, world_.WorldToPixel(at)});
        if (pick >= 90) { // now and then a whole tap, let go at once
            out.push_back({T::Up, world_.WorldToPixel(at)});
        }
    }

private:
    Vec2 Anywhere() {
        const Vec2 size = world_.ScreenSize();
        return {static_cast<float>(random_.Range(0, 1000)) / 1000.0f * size.x - size.x / 2,
                static_cast<float>(random_.Range(0, 1000)) / 1000.0f * size.y - size.y / 2};
    }

    // The middle of a shown thing that takes presses: a button, a tile, a window's control;
    // the named buttons that change the round are favoured.
    Vec2 OnSomething() {
        static const char* kNamed[] = {"HomeButton",    "RestartButton", "ContinueButton",
                                       "OptionsButton", "ShopButton",    "ThemeButton",
                                       "CloseButton"};
        if (random_.Range(0, 4) == 0) {
            const char* name = kNamed[random_.Range(0, 7)];
            if (const engine::Node* n = world_.sceneRoot().FindDescendant(name);
                n && n->activeInHierarchy()) {
                return n->rect().WorldPosition().xy();
            }
        }
        std::vector<engine::PointerTarget*> targets;
        world_.sceneRoot().GetComponentsInChildren(targets);
        std::erase_if(targets, [](const engine::PointerTarget* t) {
            return !t->node().activeInHierarchy() || t->node().IsDestroyRequested();
        });
        if (targets.empty()) {
            return Anywhere();
        }
        const auto k = static_cast<size_t>(random_.Range(0, static_cast<int>(targets.size())));
        return targets[k]->node().rect().WorldPosition().xy();
    }

    engine::World& world_;
    engine::IntRandom random_;
};

} // namespace

TEST(Monkey, RandomInputAnywhereNeverBreaksARoundNorStallsIt) {
    SceneWorld sw(77);
    RoundWatch watch;
    cli::Tally tally(0);
    cli::EventFanout fanout;
    fanout.listeners = {&watch, &tally};
    ASSERT_NE(GameManager::Instance, nullptr);
    GameManager::Instance->roundEvents = &fanout;
    GameManager::Instance->scoreToWin = 5; // short matches, so their ends come up often
    cli::AutoPlayer player(sw.w(), {false, true, 5});
    Monkey monkey(sw.w(), 1234);
    OnePointer pointer;

    std::vector<PointerEvent> events;
    for (long frame = 0; frame < DOMINOES_MONKEY_FRAMES; ++frame) {
        events.clear();
        const bool monkeyLeads = (frame / kPhaseFrames) % 2 == 1;
        if (!monkeyLeads) {
            player.matchesFinished = watch.matches;
            player.Step(events);
        }
        monkey.Step(monkeyLeads ? 30 : 2, events);
        for (const auto& e : events) {
            if (pointer.Pass(e)) {
                sw.w().QueuePointer(e);
            }
        }
        sw.w().Frame();
        const std::string broken = watch.CheckFrame(sw.w());
        ASSERT_EQ(broken, "") << "frame " << frame << " in " << sw.w().activeScene() << "\n"
                              << sw.RecentLog();
    }
    std::printf("monkey: %d rounds, %d matches, %ld frames with a dealt round\n", watch.rounds,
                watch.matches, watch.checkedFrames);
    EXPECT_GT(watch.rounds, 3) << "the monkey should not keep the game from its rounds";
    EXPECT_GT(watch.checkedFrames, DOMINOES_MONKEY_FRAMES / 4);
}
