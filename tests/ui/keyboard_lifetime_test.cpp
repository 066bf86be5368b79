// The keys never read what has gone: a layer's buttons, the layer itself or the focus ring may
// be destroyed (or built again) at any moment, and the keys go on serving what is there.
#include "scenes/UiBuild.h"
#include "ui/FocusRing.h"
#include "ui/FocusScope.h"
#include "ui/KeyboardNavigator.h"
#include "ui/UiFixture.h"
#include <functional>
#include <string>
#include <vector>

using engine::Key;
using engine::Node;
using ui_support::UiFixture;

namespace {

struct Layers;

struct Loss {
    const char* name;
    std::function<void(Layers&)> destroy;
    // What Enter and then Escape press once it has gone.
    std::string enter, escape;
};

// A base layer with one button, a window over it with a default and a back button, and the
// scene's keyboard; presses are kept by button name.
struct Layers : UiFixture, ::testing::WithParamInterface<Loss> {
    Node* window = nullptr;
    std::vector<std::string> pressed;

    void SetUp() override {
        UiFixture::SetUp();
        Build([this](Node& root) -> Node& {
            Node& base = uibuild::Box(root, "Base", uibuild::Stretched(0));
            Node& menu = Button(base, "MenuButton", {0, -600});
            uibuild::KeyLayer(base, {&menu}, {});
            BuildWindow(root);
            uibuild::AddKeyboard(root);
            return base;
        });
        tw.Frames(2);
    }
    Node& Button(Node& parent, const std::string& name, engine::Vec2 at) {
        return uibuild::PillButton(parent, name, "green", uibuild::At(at, {300, 150}), "", 40,
                                   [this, name] { pressed.push_back(name); });
    }
    void BuildWindow(Node& root) {
        window = &uibuild::Box(root, "Window", uibuild::Stretched(0));
        Node& ok = Button(*window, "Ok", {-200, 0});
        Node& back = Button(*window, "Back", {200, 0});
        uibuild::KeyLayer(*window, {&ok}, {&back});
    }
    Node* Find(const std::string& name) { return scene().FindDescendant(name); }
    void Key(engine::Key key) {
        tw->input().QueueKey({key, false});
        tw.Frames(3);
    }
    std::string Pressing(engine::Key key) {
        pressed.clear();
        Key(key);
        return pressed.empty() ? "" : pressed.back();
    }
};

std::function<void(Layers&)> Destroying(const char* name) {
    return [name](Layers& f) {
        f.Find(name)->Destroy();
    };
}

void BuildingTheWindowAgain(Layers& f) {
    f.window->Destroy();
    f.tw.Frames(1);
    f.Build([&f](Node& root) -> Node& {
        f.BuildWindow(root);
        return *f.window;
    });
}

} // namespace

TEST_P(Layers, WhateverTheKeysPointAtMayGoAndTheKeysGoOnWithWhatIsThere) {
    ASSERT_EQ(Pressing(Key::Up), "") << "the first arrow shows the focus";
    ASSERT_EQ(Find("FocusRing")->GetComponent<ui::FocusRing>()->Target(), Find("Ok"));
    tw.Tap({0, 700}); // a touch beside the buttons: the keys rest, their focus stays put
    GetParam().destroy(*this);
    tw.Frames(1);
    for (const engine::Key key : {Key::Up, Key::Down, Key::Left, Key::Tab, Key::D}) {
        Key(key);
    }
    EXPECT_EQ(Pressing(Key::Enter), GetParam().enter);
    EXPECT_EQ(Pressing(Key::Escape), GetParam().escape);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, Layers,
    ::testing::Values(Loss{"DefaultButton", Destroying("Ok"), "Back", "Back"},
                      Loss{"BackButton", Destroying("Back"), "Ok", ""},
                      Loss{"Window", Destroying("Window"), "MenuButton", ""},
                      Loss{"FocusRing", Destroying("FocusRing"), "Ok", "Back"},
                      Loss{"WindowBuiltAgain", BuildingTheWindowAgain, "Ok", "Back"}),
    [](const ::testing::TestParamInfo<Loss>& info) { return std::string(info.param.name); });
