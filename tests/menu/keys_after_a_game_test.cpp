// The menu's keys after a game: the way home builds the menu anew, and the keys serve the menu
// on screen, never what a visit before left behind. The player's path: in Indonesian, a round
// started from the keys, home through the options, then a window of the menu opened, used from
// the keys, closed with Escape, and more keys.
#include "menu/MenuFixture.h"
#include "scenes/GameScene.h"
#include "ui/ChangeThemeWindow.h"
#include "ui/FocusRing.h"
#include "ui/FocusScope.h"
#include "ui/HowToPlayMenu.h"
#include <functional>
#include <string>
#include <vector>

using engine::Key;
using menu_support::MenuFixture;

namespace {

struct KeysAfterAGame : MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        RegisterGameScene(*tw);
        gm().SetLanguage(Texts::LanguageCode::ID);
        Key(Key::Enter); // plays with pictures, the menu's default
        ASSERT_TRUE(RunUntil([this] { return tw->scenes().activeScene() == "Game"; }));
        tw.Frames(120);   // the deal
        Key(Key::Escape); // the options
        FinishFade();
        TapNode(In("OptionsWindow", "HomeButton"));
        ASSERT_TRUE(RunUntil([this] { return tw->scenes().activeScene() == kMenuSceneName; }));
        tw.Frames(30);
    }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            tw->Frame();
        }
        return done();
    }
    // A key as the platform hands it over, then frames enough for what it started.
    void Key(engine::Key key) {
        tw->input().QueueKey({key, false});
        tw.Frames(20);
    }
    // Where the ring is: empty when it shows nothing; a name when it is on a button of the
    // menu on screen that can be pressed now; else what is wrong with its target.
    std::string RingOn() {
        auto* ring = tw->sceneRoot().GetComponentInChildren<ui::FocusRing>();
        if (ring == nullptr || !ring->Visible()) {
            return "";
        }
        const engine::Node* target = ring->Target();
        if (target == nullptr || !ui::IsPressable(target)) {
            return "(a target that cannot be pressed)";
        }
        return target->name();
    }
};

struct WindowCase {
    const char* name;
    const char* opener;            // the menu's button that opens it
    std::vector<engine::Key> keys; // used inside before Escape closes it
    std::function<bool(MenuFixture&)> open;
};

} // namespace

TEST_F(KeysAfterAGame, AWindowOfTheMenuUsedAndClosedFromTheKeysLeavesTheKeysOnTheMenu) {
    ASSERT_EQ(gm().language_, Texts::LanguageCode::ID);
    Key(Key::Up); // the first arrow shows where the focus is: on this menu's own default
    EXPECT_EQ(RingOn(), "ContinueButton");
    const std::vector<WindowCase> cases = {
        {"the theme shop",
         "ShopButton",
         {Key::Right, Key::Down, Key::Right, Key::Enter, Key::Left, Key::Up},
         [](MenuFixture& f) {
             return f.menu().changeThemeWindow->node().activeSelf();
         }},
        {"the how-to-play pages",
         "HowToPlayButton",
         {Key::Enter, Key::Right, Key::Enter, Key::Enter, Key::Left, Key::Enter, Key::Down},
         [](MenuFixture& f) {
             return f.menu().howToPlay->activeSelf();
         }},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tap(c.opener);
        FinishFade();
        ASSERT_TRUE(c.open(*this));
        for (const engine::Key key : c.keys) {
            Key(key);
            EXPECT_NE(RingOn(), "(a target that cannot be pressed)");
        }
        Key(Key::Escape);
        FinishFade();
        EXPECT_FALSE(c.open(*this)) << "Escape closes it";
        for (const engine::Key key :
             {Key::Down, Key::Up, Key::Tab, Key::D, Key::Left, Key::Right, Key::Down}) {
            Key(key);
            EXPECT_NE(RingOn(), "(a target that cannot be pressed)");
        }
        EXPECT_NE(RingOn(), "") << "the keys are on the menu's buttons";
        EXPECT_EQ(tw->scenes().activeScene(), kMenuSceneName);
    }
}
