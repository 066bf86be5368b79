/*
 * Builds the node trees of the options window and the rate prompt, and wires their buttons to the
 * window components and the game. Each builder adds its component first and then fills in its
 * pointers as the parts are made, so the helpers can pass a reference to it into their button
 * handlers. In BuildOptionsWindow the manager's services go in first, because the how-to-play and
 * theme offer parts read the themes while being built. Parts made later lie over earlier ones,
 * which puts the how-to-play window and the two questions above the panel. Both roots end up
 * inactive, and the game keeps a pointer to each component.
 */
#include "scenes/GameWindows.h"
#include "app/GameManager.h"
#include "engine/Node.h"
#include "engine/PauseGroup.h"
#include "engine/Ui.h"
#include "scenes/TutorialPages.h"
#include "scenes/UiBuild.h"
#include "table/Game.h"
#include "ui/FocusScope.h"
#include "ui/HowToPlayGame.h"
#include "ui/OptionsWindow.h"
#include "ui/QuestionWindow.h"
#include "ui/RateWindow.h"

using engine::Color;
using engine::Node;
using namespace uibuild;

namespace {

const Color kInk = Color::Rgb(92, 52, 20);
const Color kRed = Color::Rgb(235, 90, 80);

// Hangs from the panel's top right corner, 20 units beyond it both ways, so the 120-unit button
// overlaps the frame rather than the content.
Node& CloseButton(Node& panel, std::function<void()> onClick) {
    return RoundButton(panel, "CloseButton", "svg/icon_close.svg",
                       Anchored({1, 1}, {20, 20}, {120, 120}), kRed, std::move(onClick));
}

// Two groups are nested here: the outer holds the whole options menu, the inner only its buttons.
// The window gets both, so it can fade either level by itself.
void BuildOptionsPanel(Node& panel, OptionsWindow& window) {
    Node& options = Box(panel, "OptionsMenu", Stretched(0));
    window.optionsMenuCG = &AddGroup(options);
    Node& buttons = Box(options, "Buttons", Stretched(0));
    window.optionsMenuOnlyMenuCG = &AddGroup(buttons);
    LocalText(buttons, "sound", At({-120, 250}, {380, 100}), 60, kInk, true).hAlign =
        engine::HAlign::Left;
    Node& sound =
        RoundButton(buttons, "SoundButton", "svg/icon_sound_on.svg", At({200, 250}, {180, 180}),
                    Color::Rgb(120, 220, 140), [&window] { window.PressAudioButton(); });
    // The bar is a child of the picture that RoundButton names "Icon" and is stretched over it. It
    // is a node of its own, so the window can handle it without changing the icon.
    window.audioBarObj =
        &Picture(*sound.FindChild("Icon"), "Bar", "svg/icon_sound_bar.svg", Stretched(0));
    PillButton(buttons, "HowToPlayButton", "blue", At({0, 10}, {640, 170}), "howToPlay", 54,
               [&window] { window.PressHowToPlayButton(); });
    PillButton(buttons, "ThemesButton", "orange", At({0, -200}, {640, 170}), "themes", 54,
               [&window] { window.PressChangeThemeButton(); });
    // The ways out of the match: home (it stays saved) or a new one (asked first).
    Node& home = PillButton(buttons, "HomeButton", "green", At({-205, -410}, {400, 150}), "home",
                            44, [&window] { window.PressHomeButton(); });
    LeadingIcon(home, "home", "svg/icon_home.svg", 68);
    // Two buttons 400 wide centred at -205 and 205 leave 10 units between them: home ends at -5
    // and this one starts at 5.
    Node& again = PillButton(buttons, "NewMatchButton", "red", At({205, -410}, {400, 150}),
                             "newMatch", 44, [&window] { window.PressNewMatchButton(); });
    LeadingIcon(again, "newMatch", "svg/icon_restart.svg", 68);
}

// Fills the same panel area as the options menu, but its group starts with 0 and false, so the
// options are what the player meets first.
void BuildThemesPanel(Node& panel, OptionsWindow& window, Game& game) {
    Node& themes = Box(panel, "ThemesMenu", Stretched(0));
    window.themesMenuCG = &AddGroup(themes, 0, false);
    Node& grid = Box(themes, "Themes", At({0, 40}, {730, 730}));
    auto& layout = grid.AddComponent<engine::GridLayout>();
    // Three cells and two gaps fill the grid exactly: 3 * 230 + 2 * 20 = 730. The template below
    // is made for the same 230, so cell size, spacing, box and template change together.
    layout.cellSize = {230, 230};
    layout.spacing = {20, 20};
    layout.columns = 3;
    window.themeButtonsContainer = &grid.rect();
    window.buttonTemplate = ThemeButtonTemplate(230);
    window.onHome = [&game] {
        game.roundEnd().PressHomeButton();
    };
    // A round start hides the window and lets play go on.
    window.onNewMatch = [owner = game.handle<Game>()] {
        // The handle gives null once the game has gone, so a late call does nothing.
        if (Game* g = owner.get()) {
            g->roundEnd().PressRestartButton();
        }
    };
    window.onTheme = [owner = game.handle<Game>()](int index) {
        if (Game* g = owner.get()) {
            g->windows().PressThemeButton(index);
        }
    };
    // BuildOptionsWindow looks this button up by the name "BackButton" for the Escape key; rename
    // it in both places.
    PillButton(themes, "BackButton", "green", At({0, -430}, {420, 150}), "back", 52,
               [&window] { window.PressBackButton(); });
}

Node& PageButton(Node& parent, const char* icon, engine::Vec2 position,
                 std::function<void()> onClick) {
    Node& button = RoundButton(parent, icon, icon, At(position, {140, 140}),
                               Color::Rgb(255, 170, 60), std::move(onClick));
    // A group for each arrow lets the tutorial fade one without the other, as on the first or last
    // page.
    AddGroup(button);
    return button;
}

void BuildTutorialContent(Node& content, HowToPlayGame& tutorial, const ThemeBook* themes) {
    Node& info = Box(content, "Info", Stretched(0));
    tutorial.tutorialInfoCG = &AddGroup(info, 1, false);
    Node& pictures = Box(info, "Pictures", At({0, 250}, {800, 520}));
    tutorial.imageContainer = &pictures.rect();
    tutorial.descText = &Text(info, "Description", At({0, -200}, {800, 360}), 38, kInk);
    // The pages for all three rule sets are made once, under the same picture box; the tutorial
    // keeps a list for each and shows pages from the one it needs.
    const TutorialPageLists lists = BuildTutorialPages(pictures, themes);
    tutorial.classicTutorial = lists.classic;
    tutorial.blockTutorial = lists.block;
    tutorial.fivesTutorial = lists.fives;
}

// Reads window.themes at once, so the caller has to set it before this runs.
HowToPlayGame& BuildHowToPlay(Node& parent, OptionsWindow& window) {
    const ThemeBook* themes = window.themes;
    Node& root = Box(parent, "HowToPlay", Stretched(0));
    auto& tutorial = root.AddComponent<HowToPlayGame>();
    tutorial.CG = &AddGroup(root, 0); // its controls group decides when it takes touches
    Node& panel = Panel(root, "Panel", At({0, 0}, {960, 1400}), "howToPlay");
    // Stretched over the panel less 70 by 170 and moved down 46: in the 1400-high panel it is 1230
    // high and its top lies 131 below the panel's, which leaves room for the title.
    Node& content = Box(panel, "Content", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -46}, {-70, -170}});
    tutorial.backgroundImage = &AddImage(content, "");
    tutorial.themes = themes;
    BuildTutorialContent(content, tutorial, themes);
    // The arrows and the close button share this group, so controlsCG covers every button of the
    // window at once.
    Node& controls = Box(panel, "Controls", Stretched(0));
    tutorial.controlsCG = &AddGroup(controls, 1, false);
    tutorial.prevButton = &PageButton(controls, "svg/icon_prev.svg", {-320, -520},
                                      [&tutorial] { tutorial.PressPrevious(); });
    tutorial.nextButton = &PageButton(controls, "svg/icon_next.svg", {320, -520},
                                      [&tutorial] { tutorial.PressNext(); });
    tutorial.pageText = &Text(controls, "PageCounter", At({0, -520}, {300, 90}), 52, kInk, true);
    Node& close = CloseButton(controls, [&window] { window.PressCloseHowToPlayButton(); });
    // The first list is what Enter goes to, the second what Escape presses: Enter turns the page
    // and Escape closes the window.
    KeyLayer(root, {tutorial.nextButton}, {&close});
    root.SetActive(false);
    return tutorial;
}

} // namespace

OptionsWindow& BuildOptionsWindow(Node& parent, Game& game, GameManager* manager) {
    Node& root = Box(parent, "OptionsWindow", Stretched(0));
    auto& window = root.AddComponent<OptionsWindow>();
    if (manager != nullptr) {
        window.audio = manager->audio();
        window.themes = &manager->look();
        // A function rather than a value, so the window reads the mode at the moment it asks and
        // not the one in force when the scene was built.
        window.matchMode = [manager] {
            return manager->gameMode_;
        };
    }
    window.CG = &AddGroup(root, 0, false);
    window.backgroundCG = &AddGroup(Backdrop(root, 0.6f), 0);
    Node& panel = Panel(root, "Panel", At({0, 0}, {900, 1200}), "options");
    BuildOptionsPanel(panel, window);
    BuildThemesPanel(panel, window, game);
    Node& close = CloseButton(panel, [&game] { game.windows().PressCloseOptionsButton(); });
    // Escape leaves the theme panel for the options first, then closes the window.
    KeyLayer(root, {}, {panel.FindDescendant("BackButton"), &close});
    // These three are children of the root made after the panel, so they are drawn over it; inside
    // the panel they would share its place and size.
    window.howToPlayWindow = &BuildHowToPlay(root, window);
    window.newMatchQuestion = &BuildQuestionWindow(root, "newMatch", "abandonQuestion", "newMatch");
    window.themeOffer = &BuildThemeOffer(root, window.themes);
    // The window stays live while the play behind it is paused.
    root.AddComponent<engine::PauseGroup>();
    game.optionsWindow = &window;
    root.SetActive(false);
    return window;
}

RateWindow& BuildRateWindow(Node& parent, Game& game, GameManager* manager) {
    Node& root = Box(parent, "RateWindow", Stretched(0));
    auto& rate = root.AddComponent<RateWindow>();
    if (manager != nullptr) {
        rate.onRate = [manager] {
            manager->PressRate();
        };
    }
    rate.onClose = [&game] {
        game.windows().EnableRateWindow(false);
    };
    // The table waits while the prompt is up, so the game applies its pause again once the prompt
    // has gone.
    rate.onHidden = [&game] {
        game.ApplyPause();
    };
    root.AddComponent<engine::PauseGroup>(); // live over the table, which waits for the answer
    Backdrop(root, 0.6f);
    Node& panel = Panel(root, "Panel", At({0, 0}, {820, 700}), "rateTitle");
    Picture(panel, "Star", "svg/icon_star.svg", At({0, 150}, {150, 150}));
    LocalText(panel, "rateMessage", At({0, -10}, {740, 170}), 42, kInk);
    PillButton(panel, "YesButton", "green", At({-170, -220}, {320, 150}), "yes", 52,
               [&rate] { rate.PressYesButton(); });
    Node& no = PillButton(panel, "NoButton", "red", At({170, -220}, {320, 150}), "no", 52,
                          [&rate] { rate.PressNoButton(); });
    // Not the store page for a player pressing Enter through the screens after a match.
    KeyLayer(root, {&no}, {&no});
    game.rateWindow = &rate;
    root.SetActive(false);
    return rate;
}
