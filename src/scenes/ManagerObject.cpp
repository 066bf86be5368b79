#include "scenes/ManagerObject.h"
#include "app/FadeFunctions.h"
#include "app/FadeOverlay.h"
#include "app/GameManager.h"
#include "app/PlatformNotices.h"
#include "app/ProgressNotice.h"
#include "debug/DebugOverlayScene.h"
#include "debug/Internaltest.h"
#include "engine/Ui.h"
#include "scenes/UiBuild.h"
#include "texts/SetText.h"
#include <array>
#include <string>

namespace {

// Shop prices: the first theme is owned, the next is one won match away (2 diamonds), the
// dearest about ten won matches.
constexpr std::array<int, 9> kThemePrices{0, 2, 4, 6, 8, 10, 12, 16, 20};

// The light card colour of each theme's art.
constexpr std::array<engine::Color, 9> kThemeColors{{
    {0.89f, 0.76f, 0.55f, 1.0f},
    {0.72f, 0.76f, 0.81f, 1.0f},
    {1.00f, 0.61f, 0.80f, 1.0f},
    {0.41f, 0.82f, 0.65f, 1.0f},
    {0.47f, 0.75f, 0.96f, 1.0f},
    {0.49f, 0.49f, 0.54f, 1.0f},
    {0.36f, 0.50f, 0.82f, 1.0f},
    {0.73f, 0.31f, 0.56f, 1.0f},
    {0.95f, 0.77f, 0.35f, 1.0f},
}};

// The ink of each theme's pips where the spot colour is black, drawn for its body: the light
// ones print a near-black of their own; the rainbow and the dark ones never use it.
constexpr std::array<engine::Color, 9> kPipInks{{
    {0.12f, 0.10f, 0.09f, 1.0f},
    {0.11f, 0.11f, 0.13f, 1.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
    {0.08f, 0.15f, 0.12f, 1.0f},
    {0.08f, 0.14f, 0.22f, 1.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
    {0.16f, 0.12f, 0.03f, 1.0f},
}};

std::vector<Theme> MakeThemes() {
    std::vector<Theme> themes;
    for (size_t i = 0; i < kThemePrices.size(); ++i) {
        const std::string base = "svg/theme_" + std::to_string(i) + "_";
        Theme theme;
        theme.icon = base + "icon.svg";
        theme.piece = base + "face.svg";
        theme.quarterPiece = base + "quarter.svg";
        theme.backPiece = base + "back.svg";
        theme.pieceBackgroundColor = kThemeColors[i];
        theme.pipInk = kPipInks[i];
        theme.price = kThemePrices[i];
        theme.acquired = i == 0;
        themes.push_back(theme);
    }
    return themes;
}

// Pip colours of the rainbow theme, values 1 to 6.
std::vector<engine::Color> MakePipColors() {
    return {{0.90f, 0.22f, 0.21f, 1.0f}, {0.96f, 0.49f, 0.12f, 1.0f}, {0.24f, 0.64f, 0.23f, 1.0f},
            {0.00f, 0.60f, 0.66f, 1.0f}, {0.18f, 0.38f, 0.88f, 1.0f}, {0.56f, 0.24f, 0.75f, 1.0f}};
}

void LoadClips(engine::World& world, GameManager& gm) {
    auto& audio = world.audio();
    gm.buttonClip = audio.Load("sounds/button.wav");
    gm.placePieceClip = audio.Load("sounds/place.wav");
    gm.themeSelectClip = audio.Load("sounds/theme_select.wav");
    gm.themeCannotClip = audio.Load("sounds/theme_cannot.wav");
    gm.scoreClip = audio.Load("sounds/score.wav");
    gm.winClip = audio.Load("sounds/win.wav");
    gm.loseClip = audio.Load("sounds/lose.wav");
    gm.menuBackMusic = audio.Load("sounds/menu_music.wav");
    gm.backMusics = {audio.Load("sounds/game_music_1.wav"), audio.Load("sounds/game_music_2.wav"),
                     audio.Load("sounds/game_music_3.wav")};
}

// A deep table-green cover with a small gem in the middle; it starts hidden.
engine::Node& BuildFadeOverlay(engine::World& world, engine::Node& parent, GameManager& manager) {
    engine::Node& fade = parent.AddChild("ChangeSceneFade");
    fade.SetActive(false);
    fade.rect().Stretch();
    auto& group = fade.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    auto& cover = fade.AddComponent<engine::Image>();
    cover.color = engine::Color::Rgb(18, 66, 42);
    cover.raycastTarget = true;

    engine::Node& gem = fade.AddChild("Gem");
    gem.rect().sizeDelta = {180, 180};
    auto& picture = gem.AddComponent<engine::Image>();
    picture.sprite = "svg/gem.svg";
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    // Under the gem while the next scene's files are still on their way (a browser's first visit).
    engine::Label& loading =
        uibuild::LocalText(fade, "loading", uibuild::At({0, -170}, {900, 80}), 44);
    loading.node().SetActive(false);

    auto& hooks = fade.AddComponent<FadeFunctions>();
    hooks.transitionMusic = world.audio().Load("sounds/transition.wav");
    hooks.manager = &manager;
    auto& overlay = fade.AddComponent<FadeOverlay>();
    overlay.group = &group;
    overlay.badge = &gem.rect();
    overlay.loading = &loading.node();
    return fade;
}

// The internal-test notice: a small line of text at the bottom of the screen, hidden.
engine::Node& BuildInfoMessage(engine::Node& parent) {
    engine::Node& info = parent.AddChild("InfoMessage");
    info.SetActive(false);
    info.rect().SetAnchors({0, 0}, {1, 0});
    info.rect().pivot = {0.5f, 0};
    info.rect().sizeDelta = {0, 60};
    info.rect().anchoredPosition = {0, 12};
    auto& label = info.AddComponent<engine::Label>();
    label.fontSize = 32;
    label.color = engine::Color::White().WithAlpha(0.8f);
    info.AddComponent<SetText>().textCode = "internalTest";
    info.AddComponent<Internaltest>(); // slides slowly up and down the screen
    return info;
}

// The notice that this run keeps no progress: a dark pill near the top with an amber mark, a
// headline and the reason under it. It lets every touch through to the scene below.
ProgressNotice& BuildProgressNotice(engine::Node& parent) {
    using namespace uibuild;
    constexpr float kWidth = 980, kHeight = 280, kIcon = 120, kTextLeft = 190, kMargin = 40;
    engine::Node& notice =
        Box(parent, "ProgressNotice", Anchored({0.5f, 1}, {0, -150}, {kWidth, kHeight}));
    auto& group = AddGroup(notice, 0, false);
    AddSliced(notice, "svg/notice.svg", 40, 1.6f);
    Picture(notice, "Icon", "svg/icon_notice.svg",
            Anchored({0, 0.5f}, {kMargin, 0}, {kIcon, kIcon}));
    const Place headline{{0, 1}, {1, 1}, {0, 1}, {kTextLeft, -30}, {-kTextLeft - kMargin, 100}};
    const Place reason{{0, 0}, {1, 0}, {0, 0}, {kTextLeft, 30}, {-kTextLeft - kMargin, 100}};
    auto& headlineLabel = LocalText(notice, ProgressNotice::kNotKeptHeadline, headline, 44,
                                    engine::Color::White(), true);
    headlineLabel.hAlign = engine::HAlign::Left;
    auto& reasonLabel = Text(notice, "Reason", reason, 36, engine::Color::Rgb(255, 236, 200));
    reasonLabel.hAlign = engine::HAlign::Left;
    auto& component = notice.AddComponent<ProgressNotice>();
    component.group = &group;
    component.headlineText = headlineLabel.node().GetComponent<SetText>();
    component.reasonText = &reasonLabel.node().AddComponent<SetText>(); // its code comes with Show
    return component;
}

} // namespace

engine::Node& BuildManagerObject(engine::World& world, engine::Node& parent,
                                 const ManagerOptions& options) {
    world.lifecycle().BeginBuild();
    engine::Node& object = parent.AddChild("GameManager");
    object.rect().Stretch();
    auto& gm = object.AddComponent<GameManager>();
    gm.themes = MakeThemes();
    gm.colorDominoes = MakePipColors();
    LoadClips(world, gm);
    gm.animalImages = {"emoji:🐶", "emoji:🐱", "emoji:🐰", "emoji:🦊",
                       "emoji:🐼", "emoji:🐸", "emoji:🐵"};
    gm.changeSceneFade = &BuildFadeOverlay(world, object, gm);
    gm.InfoMessage = &BuildInfoMessage(object);
    gm.INTERNAL_TEST = options.internalTest;
    gm.runRules = options.rules;
    BuildDebugOverlay(object, options.debugOverlay);
    // Last: above the scene-change cover.
    object.AddComponent<PlatformNotices>().notice = &BuildProgressNotice(object);
    world.lifecycle().EndBuild();
    return object;
}

GameManager* ManagerOf(engine::World& world) {
    engine::Node& persistent = world.persistentRoot();
    for (int i = 0; i < persistent.childCount(); ++i) {
        if (auto* manager = persistent.child(i).GetComponent<GameManager>()) {
            return manager;
        }
    }
    return nullptr;
}
