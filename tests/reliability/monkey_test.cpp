// Input at the wrong moment: random presses, moves and releases at random places and on
// whatever can be pressed, and the keys the game knows, mixed with the built-in player so that
// rounds still end, from the splash through menus, windows and rounds, with the round's
// bookkeeping checked every frame. Under the sanitizers a bad read ends the run with their
// report, after a line that says how many of the monkey's actions led to it.
#include "app/GameManager.h"
#include "cli/AutoPlayer.h"
#include "cli/Tally.h"
#include "engine/Keys.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "reliability/RoundWatch.h"
#include "reliability/SceneWorld.h"
#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define DOMINOES_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOMINOES_MONKEY_SANITIZED 1
#endif
#endif
#ifdef DOMINOES_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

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

// The keys the platform delivers, from a keyboard or as a game pad's buttons.
constexpr std::array kKeys{engine::Key::Escape, engine::Key::Enter, engine::Key::Space,
                           engine::Key::Tab,    engine::Key::D,     engine::Key::Left,
                           engine::Key::Right,  engine::Key::Up,    engine::Key::Down};

class Monkey {
public:
    Monkey(engine::World& world, uint64_t seed) : world_(world), random_(seed) {}

    // This frame's events: `busy` is the chance in percent that the monkey acts at all, and
    // `keyShare` the chance in percent that its act is on the keys rather than the pointer.
    void Step(int busy, int keyShare, std::vector<PointerEvent>& pointer,
              std::vector<engine::KeyEvent>& keys) {
        if (random_.Range(0, 100) >= busy) {
            return;
        }
        ++actions;
        if (random_.Range(0, 100) < keyShare) {
            Keys(keys);
        } else {
            Pointer(pointer);
        }
    }

    long actions = 0;

private:
    void Pointer(std::vector<PointerEvent>& out) {
        const int pick = random_.Range(0, 100);
        const Vec2 at = pick < 50 ? OnSomething() : Anywhere();
        using T = PointerEvent::Type;
        const T type = pick % 5 == 0 ? T::Up : pick % 3 == 0 ? T::Move : T::Down;
        out.push_back({type, world_.screen().WorldToPixel(at)});
        if (pick >= 90) { // now and then a whole tap, let go at once
            out.push_back({T::Up, world_.screen().WorldToPixel(at)});
        }
    }

    // A key, sometimes held long enough for the system to repeat it, sometimes with a second
    // key in the same frame (a fast typist, or a pad's button with a key).
    void Keys(std::vector<engine::KeyEvent>& out) {
        const auto any = [this] {
            return kKeys[static_cast<size_t>(random_.Range(0, 9))];
        };
        const engine::Key key = any();
        out.push_back({key, false});
        const int pick = random_.Range(0, 100);
        if (pick >= 85) {
            out.push_back({key, true});
        } else if (pick >= 70) {
            out.push_back({any(), false});
        }
    }

    Vec2 Anywhere() {
        const Vec2 size = world_.screen().Size();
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

// A number from the environment, for a longer run or another seed by hand; else `fallback`.
long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value > 0 ? value : fallback;
}

// Where the run was when a sanitizer stopped it: their report says what, this says when.
long gActions = 0;
long gFrame = 0;

#ifdef DOMINOES_MONKEY_SANITIZED
void ReportProgress() {
    std::fprintf(stderr, "monkey: stopped after %ld actions, at frame %ld\n", gActions, gFrame);
}
#endif

} // namespace

TEST(Monkey, RandomInputAnywhereNeverBreaksARoundNorStallsIt) {
    const long frames = FromEnvironment("DOMINOES_MONKEY_FRAMES", DOMINOES_MONKEY_FRAMES);
    const auto seed = static_cast<uint64_t>(FromEnvironment("DOMINOES_MONKEY_SEED", 1234));
#ifdef DOMINOES_MONKEY_SANITIZED
    __sanitizer_set_death_callback(ReportProgress);
#endif
    SceneWorld sw(77);
    RoundWatch watch;
    cli::Tally tally(0);
    cli::EventFanout fanout;
    fanout.listeners = {&watch, &tally};
    ASSERT_NE(GameManager::Instance, nullptr);
    GameManager::Instance->roundEvents = &fanout;
    GameManager::Instance->scoreToWin = 5; // short matches, so their ends come up often
    cli::AutoPlayer player(sw.w(), {false, true, 5});
    Monkey monkey(sw.w(), seed);
    OnePointer pointer;

    std::vector<PointerEvent> events;
    std::vector<engine::KeyEvent> keys;
    for (long frame = 0; frame < frames; ++frame) {
        events.clear();
        keys.clear();
        const bool monkeyLeads = (frame / kPhaseFrames) % 2 == 1;
        if (!monkeyLeads) {
            player.matchesFinished = watch.matches;
            player.Step(events);
        }
        monkey.Step(monkeyLeads ? 30 : 2, 40, events, keys);
        gActions = monkey.actions;
        gFrame = frame;
        // As the program's loop hands them over: the frame's keys, then its pointer events.
        for (const auto& k : keys) {
            sw.w().input().QueueKey(k);
        }
        for (const auto& e : events) {
            if (pointer.Pass(e)) {
                sw.w().input().QueuePointer(e);
            }
        }
        sw.w().Frame();
        const std::string broken = watch.CheckFrame(sw.w());
        ASSERT_EQ(broken, "") << "frame " << frame << " in " << sw.w().scenes().activeScene()
                              << " after " << monkey.actions << " actions\n"
                              << sw.RecentLog();
    }
    std::printf("monkey: %ld actions, %d rounds, %d matches, %ld frames with a dealt round\n",
                monkey.actions, watch.rounds, watch.matches, watch.checkedFrames);
    EXPECT_GT(watch.rounds, 3) << "the monkey should not keep the game from its rounds";
    EXPECT_GT(watch.checkedFrames, frames / 4);
}
