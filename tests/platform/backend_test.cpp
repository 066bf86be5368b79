// Building backends: options reach the platform facts, failures name their cause, and the
// windowed backend turns SDL events into pointer events (on SDL's dummy video driver).
#include "PlatformTestSupport.h"
#include "platform/Fonts.h"
#include "platform/HeadlessBackend.h"
#include "platform/MakeBackend.h"
#include "platform/SdlBackend.h"
#include <gtest/gtest.h>

namespace {

using engine::PointerEvent;

// Builds backends from one set of options and checks the facts they report, the errors they give
// and the events they hand over. The headless backend is fed through Inject and InjectKey, the
// windowed one through SDL's event queue or a virtual controller. With both, PollEvents has to
// come first; TakeKeyEvents then hands over the keys which that poll gathered. WindowedBackendTest
// adds SDL's dummy drivers and keeps one open backend for each test.
class BackendTest : public ::testing::Test {
protected:
    // The size and the language are unusual on purpose of comparison: a backend that ignored the
    // options would hardly report the same values. The data folder is only named here, not
    // created.
    platform::BackendOptions Options(bool headless) {
        platform::BackendOptions o;
        o.headless = headless;
        o.width = 300;
        o.height = 500;
        o.assetsDir = dir_.Path();
        o.dataDir = dir_.File("data");
        o.language = "Italian";
        return o;
    }
    platform_test::TempDir dir_;
};

TEST_F(BackendTest, HeadlessTakesItsFactsFromTheOptions) {
    std::string error;
    auto backend = platform::MakeBackend(Options(true), &error);
    ASSERT_TRUE(backend) << error;
    EXPECT_EQ(backend->ScreenWidth(), 300);
    EXPECT_EQ(backend->ScreenHeight(), 500);
    const auto& facts = backend->System().facts;
    EXPECT_EQ(facts.deviceLanguage, "Italian");
    EXPECT_EQ(facts.dataDir, dir_.File("data"));
    EXPECT_EQ(facts.assetsDir, dir_.Path());
    // The assets folder is empty in this test, so a width above zero means that a font was found
    // elsewhere.
    EXPECT_GT(backend->Text().Measure("Hi", 30, engine::FontStyle::Regular, 0).x, 0);
}

TEST_F(BackendTest, HeadlessDeliversInjectedPointerEventsOnce) {
    std::string error;
    // Built through its own class and not through MakeBackend, because the test needs Inject.
    auto backend = platform::HeadlessBackend::Create(Options(true), &error);
    ASSERT_TRUE(backend) << error;
    backend->Inject({PointerEvent::Type::Down, {10, 20}});
    backend->Inject({PointerEvent::Type::Up, {12, 22}});
    std::vector<PointerEvent> events;
    EXPECT_TRUE(backend->PollEvents(events));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(events[1].pixel, (engine::Vec2{12, 22}));
    events.clear();
    // Nothing was injected since the last poll: the old events must not come again, and an empty
    // poll still returns true, so the loop goes on.
    EXPECT_TRUE(backend->PollEvents(events));
    EXPECT_TRUE(events.empty());
}

TEST_F(BackendTest, HeadlessDeliversInjectedKeysWithTheFramesEvents) {
    std::string error;
    auto backend = platform::HeadlessBackend::Create(Options(true), &error);
    ASSERT_TRUE(backend) << error;
    backend->InjectKey({engine::Key::Right, false});
    backend->InjectKey({engine::Key::Enter, false});
    std::vector<engine::KeyEvent> keys;
    backend->TakeKeyEvents(keys);
    EXPECT_TRUE(keys.empty()) << "keys come with the poll of the frame they were made for";
    std::vector<PointerEvent> events;
    backend->PollEvents(events);
    backend->TakeKeyEvents(keys);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, engine::Key::Right);
    EXPECT_EQ(keys[1].key, engine::Key::Enter);
    keys.clear();
    // A poll without new keys; the two from before must not be handed out a second time.
    backend->PollEvents(events);
    backend->TakeKeyEvents(keys);
    EXPECT_TRUE(keys.empty());
}

TEST_F(BackendTest, MissingFontIsNamed) {
    std::string error;
    // The system search is off, because a copy installed on the machine would hide the missing
    // file.
    EXPECT_FALSE(platform::FindFontFiles(dir_.Path(), &error, /*searchSystem=*/false));
    EXPECT_NE(error.find("Comfortaa-Regular.ttf"), std::string::npos) << error;
}

TEST_F(BackendTest, DamagedFontFailsTheFactoryWithItsName) {
    // The file exists but cannot be used. Building must fail and name it, not quietly take another
    // font.
    dir_.Write("fonts/Comfortaa-Bold.ttf", "this is no font");
    for (bool headless : {true, false}) {
        // A fresh string in each round, so the name found in the second cannot be left over from
        // the first.
        std::string error;
        EXPECT_FALSE(platform::MakeBackend(Options(headless), &error));
        EXPECT_NE(error.find("Comfortaa-Bold.ttf"), std::string::npos) << error;
    }
}

TEST_F(BackendTest, BadScreenSizeIsRefused) {
    auto options = Options(true);
    // The height stays at 500: one bad side is enough to refuse.
    options.width = 0;
    std::string error;
    EXPECT_FALSE(platform::MakeBackend(options, &error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
}

class WindowedBackendTest : public BackendTest {
protected:
    void SetUp() override {
        // The hints must be set before Create, since SDL reads them when it starts video and
        // audio. Override priority puts them above the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string error;
        backend_ = platform::SdlBackend::Create(Options(false), &error);
        ASSERT_TRUE(backend_) << error;
    }
    void TearDown() override {
        // The backend is closed while the hints still hold; after that they are reset, so later
        // tests start from SDL's defaults.
        backend_.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // SDL copies the event into its queue, so a local one may be passed. It returns 1 when the
    // event was added and 0 when a filter dropped it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // By default an event of an ordinary mouse; `which` lets a test mark it as one that SDL made
    // from a touch.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    std::unique_ptr<platform::SdlBackend> backend_;
};

TEST_F(WindowedBackendTest, OpensAtTheAskedSizeWithSomeRenderer) {
    EXPECT_EQ(backend_->ScreenWidth(), 300);
    EXPECT_EQ(backend_->ScreenHeight(), 500);
    EXPECT_FALSE(backend_->RendererName().empty());
    EXPECT_EQ(backend_->System().facts.deviceLanguage, "Italian");
}

TEST_F(WindowedBackendTest, MouseBecomesPointerEventsAndQuitEndsTheLoop) {
    std::vector<PointerEvent> events;
    backend_->PollEvents(events); // whatever the window announced on opening
    events.clear();
    // SDL marks a mouse event made from a touch with this id. It must be dropped, or one finger
    // would press twice; that is why the first event expected below is the one at 30, 40.
    Push(Button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
    Push(Button(SDL_MOUSEBUTTONDOWN, 30, 40));
    Push(Button(SDL_MOUSEBUTTONUP, 31, 41));
    EXPECT_TRUE(backend_->PollEvents(events));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(events[0].pixel, (engine::Vec2{30, 40}));
    EXPECT_EQ(events[1].type, PointerEvent::Type::Up);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // False is the signal to end the loop; the polls before returned true.
    EXPECT_FALSE(backend_->PollEvents(events));
}

TEST_F(WindowedBackendTest, TellsWhenTheWindowLosesAndRegainsTheFocus) {
    std::vector<PointerEvent> events;
    backend_->PollEvents(events); // whatever the window announced on opening
    auto focus = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    // The focus changes only when the event is polled, so each push is followed by a poll before
    // the check.
    Push(focus(SDL_WINDOWEVENT_FOCUS_LOST));
    backend_->PollEvents(events);
    EXPECT_FALSE(backend_->HasFocus());
    Push(focus(SDL_WINDOWEVENT_EXPOSED)); // other window events leave it as it is
    backend_->PollEvents(events);
    EXPECT_FALSE(backend_->HasFocus());
    Push(focus(SDL_WINDOWEVENT_FOCUS_GAINED));
    backend_->PollEvents(events);
    EXPECT_TRUE(backend_->HasFocus());
}

TEST_F(WindowedBackendTest, KeysComeBesideThePointerEvents) {
    std::vector<PointerEvent> events;
    std::vector<engine::KeyEvent> keys;
    backend_->PollEvents(events);
    // Keys gathered while the window opened are thrown away too, so that the counts below hold
    // only what is pushed here.
    backend_->TakeKeyEvents(keys);
    keys.clear();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    Push(Button(SDL_MOUSEBUTTONDOWN, 30, 40));
    key.key.keysym.sym = SDLK_F11; // full screen: the window's own key
    Push(key);
    EXPECT_TRUE(backend_->PollEvents(events));
    backend_->TakeKeyEvents(keys);
    // Two keys were pushed but only Escape comes through: F11 is kept by the window. The mouse
    // press is found among the pointer events and not here.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key, engine::Key::Escape);
    EXPECT_EQ(events.size(), 1u);
}

// A game controller plugged in while the game runs: the backend opens it, and its buttons and
// stick arrive as the keys they stand for. SDL's virtual controller stands in for a real one.
TEST_F(WindowedBackendTest, AControllerPluggedInPlaysThroughTheSameKeys) {
    // SDL holds a pad back while no window has the focus, as the test's window never has.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Sets one bit for every button, and the next line one for every axis: with 3 of them, (1 <<
    // 3) - 1 is binary 111. The pad thereby claims to have all the standard controls.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Test pad";
    // Gives a device index, which is needed again to detach the pad. The lookup below turns it
    // into the instance id, the number by which SDL knows an opened pad.
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    std::vector<PointerEvent> events;
    std::vector<engine::KeyEvent> keys;
    backend_->PollEvents(events); // the pad is announced and opened
    // SDL finds a pad by its instance id only once it has been opened. The test never opens it, so
    // a result shows that the poll did.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(pad, nullptr) << "the backend opened the pad it was told of";
    backend_->TakeKeyEvents(keys);
    keys.clear();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    // Polled while the button is down; pressed and released before one poll, the press could be
    // missed.
    backend_->PollEvents(events);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    // -32768 is the stick pushed fully to the left. The button is released before the same poll,
    // and since only two keys are expected, the release must not give a key of its own.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    backend_->PollEvents(events);
    // One call after two polls: the keys of both are kept, in order, until they are taken.
    backend_->TakeKeyEvents(keys);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, engine::Key::Enter);
    EXPECT_EQ(keys[1].key, engine::Key::Left);
    EXPECT_EQ(SDL_JoystickDetachVirtual(device), 0);
    backend_->PollEvents(events); // and closed again when it goes
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(WindowedBackendTest, PresentsAndCapturesTheSameList) {
    engine::DrawList list;
    // The list holds nothing but a background colour, so any pixel of the picture must show it.
    list.clearColor = engine::Color::Rgb(0, 128, 0);
    backend_->Present(list);
    const std::string png = dir_.File("window.png");
    ASSERT_TRUE(backend_->SaveScreenshot(list, png));
    platform_test::Pixels px(png);
    ASSERT_TRUE(px.Ok());
    EXPECT_EQ(px.Width(), 300);
    // The middle of the 300 by 500 window, compared with Near's tolerance and not exactly.
    EXPECT_TRUE(platform_test::Near(px.At(150, 250), 0, 128, 0));
}

} // namespace
