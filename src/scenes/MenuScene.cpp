/*
 * Builds the main menu scene: the logo, the play buttons, the screen-edge rows and the windows
 * that open over them. RegisterMenuScene hands BuildMenu to the scene registry; BuildMenu makes
 * the MainMenu component, gives it the manager and then passes it through the builders, which fill
 * in its pointers and send button presses back to it. The manager has to be set first, since the
 * builders read the themes, the sound switch and the store listing from it as they go; it may be
 * null, and they allow for that. A saved match selects a second layout with a Continue button. The
 * windows are made after the rows, so they lie above them, and stay inactive until opened.
 */
#include "scenes/MenuScene.h"
#include "app/GameManager.h"
#include "app/InstallRow.h"
#include "app/MainMenu.h"
#include "app/MatchChoices.h"
#include "app/MenuDiamonds.h"
#include "app/ProgressNotice.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "layout/MenuBottomElementsSize.h"
#include "layout/PlaceVersionText.h"
#include "layout/RectAspectRatioHolder.h"
#include "layout/RotateUI.h"
#include "scenes/ManagerObject.h"
#include "scenes/TutorialPages.h"
#include "scenes/UiBuild.h"
#include "texts/LanguageCode.h"
#include "ui/ChangeThemeWindow.h"
#include "ui/FocusScope.h"
#include "ui/HowToPlayMenu.h"
#include "ui/StatisticsWindow.h"

using engine::Color;
using engine::Label;
using engine::Node;
using engine::Vec2;
using namespace uibuild;

namespace {

// The software renderer (used for screenshots) mis-draws large rotated pictures; the spinning
// rays stay below that size on every screen up to 3:4 tablets.
constexpr float kRaysSize = 680;

// Everything but the screen-edge rows sits on a 1080 x 1920 column that keeps its proportions.
constexpr Vec2 kColumn{1080, 1920};
const Color kInk = Color::Rgb(92, 52, 20);
const Color kCream = Color::Rgb(253, 244, 225);

// Hung from the top edge of the screen and not from the column: 40 units down, with 40 free at
// either side.
void BuildTopBar(Node& root, const MainMenu& menu) {
    Node& bar = Box(root, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 120}});
    Node& pill = Box(bar, "Diamonds", Anchored({1, 0.5f}, {0, 0}, {300, 110}));
    AddSliced(pill, "svg/score_strip.svg", 40, 1.1f);
    Picture(pill, "Gem", "svg/gem.svg", Anchored({0, 0.5f}, {10, 0}, {96, 96}));
    // In the 300-wide pill this box is 170 wide and runs from 115 to 285, clear of the gem, which
    // ends at 106.
    auto& count = Text(pill, "Count", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-130, -20}}, 58,
                       Color::White(), true);
    count.node().AddComponent<MenuDiamonds>().manager = menu.manager;
}

void BuildLogo(Node& column) {
    Node& rays =
        Picture(column, "Sunburst", "svg/sunburst.svg", At({0, 560}, {kRaysSize, kRaysSize}));
    rays.GetComponent<engine::Image>()->color = Color{1, 0.92f, 0.7f, 0.45f};
    auto& turn = rays.AddComponent<RotateUI>();
    // Twelve degrees a second, a full turn in 30 seconds.
    turn.rotationSpeed = 12;
    // A page's canvas pays for every frame it shows (it keeps its pixels and is copied whole):
    // in a browser the soft rays step a degree at a time, twelve changes a second.
    if (rays.world().platform().facts.inBrowser) {
        turn.stepDegrees = 1;
    }
    Picture(column, "LogoTiles", "svg/logo_tiles.svg", At({0, 600}, {760, 380}));
    // The title is written twice: this faint dark copy, 6 units to the right and 6 down, is made
    // first and so lies behind the white one as its shadow. A change of size or text has to go
    // into both.
    LocalText(column, "title", At({6, 334}, {960, 170}), 138, Color{0, 0, 0, 0.35f}, true);
    LocalText(column, "title", At({0, 340}, {960, 170}), 138, Color::White(), true);
}

// Where a play button's label starts: right of its preview tile, which spans 70 to 148 units
// upright and a little more as it leans.
constexpr float kPreviewRight = 180;

// The small tile on each play button, in the current theme: animal faces for pictures, pips
// for the pip game.
void PicturePreview(Node& button, MainMenu& menu) {
    Node& tile = Picture(button, "PreviewTile", "svg/tile_face.svg",
                         Anchored({0, 0.5f}, {70, 8}, {78, 156}));
    // The two faces are children of the tile, so they lean with it. They sit 39 above and below
    // its middle, a quarter of its 156 height, which centres each in its half.
    tile.rect().rotation = -12;
    Picture(tile, "Top", "emoji:\xF0\x9F\x90\xB6", At({0, 39}, {58, 58}));
    Picture(tile, "Bottom", "emoji:\xF0\x9F\x90\xB1", At({0, -39}, {58, 58}));
    // The tile is built with the plain face; the menu keeps its image so that it can put the
    // theme's face on it.
    menu.picturesPreview = tile.GetComponent<engine::Image>();
}

// The themes the menu's manager keeps; none without a manager.
const ThemeBook* ThemesOf(const MainMenu& menu) {
    // A pointer to the manager's own book, not a copy, so whoever holds it sees the theme change.
    return menu.manager != nullptr ? &menu.manager->look() : nullptr;
}

// The holder takes the same place and size as the picture tile's, so the two previews line up. The
// lean goes to TutoTile as its last argument instead of being set on the holder.
void PipPreview(Node& button, const MainMenu& menu) {
    Node& holder = Box(button, "PreviewTile", Anchored({0, 0.5f}, {70, 8}, {78, 156}));
    TutoTile(holder, ThemesOf(menu), {5, 3}, false, 78, {0, 0}, -12);
}

// Where the play buttons and the row under them sit: a saved match puts its Continue button
// at the top, and the rest closes up below it.
struct PlayLayout {
    // Centres and heights in column units, measured from the column's middle with up as positive.
    float continueY, picturesY, pipsY, rowY;
    float playHeight, rowHeight;
};
// continueY is unused in this layout, as no Continue button is built for it. The play buttons, 210
// high at 80 and -170, leave 40 between them.
constexpr PlayLayout kPlayOnly{0, 80, -170, -420, 210, 170};
// Four rows have to fit, so the buttons are lower and closer: Continue, 190 high at 130, ends at
// 35, and the next button starts at 0. The last row ends at -625, against -505 without Continue.
constexpr PlayLayout kWithContinue{130, -95, -320, -545, 190, 160};

// The saved match's button: "Continue" over the line with its round and score.
void BuildContinueButton(Node& column, MainMenu& menu, const PlayLayout& at) {
    // The same as playHeight in kWithContinue, the layout this button is built with; the two have
    // to change together or the gaps between the rows become uneven.
    constexpr float kHeight = 190;
    Node& button =
        PillButton(column, "ContinueButton", "orange", At({0, at.continueY}, {860, kHeight}),
                   "continueMatch", 62, [&menu] { menu.PressContinueButton(); });
    Picture(button, "Icon", "svg/icon_play.svg", Anchored({0, 0.5f}, {70, 8}, {110, 110}));
    // The title over the line with its round and score, both on the pill's face, which runs
    // from 0.21 to 0.9 of the button's height where its text may go.
    if (Node* title = button.FindChild("continueMatch")) {
        // Title and detail share the same width: 860 less 210 is 650, moved 90 to the right, so
        // they run from 195 to 845. That keeps both clear of the icon, which ends at 180. Upright,
        // the title has 0.4 of the 190 height, 76 units.
        title->rect().SetAnchors({0, 0.5f}, {1, 0.9f});
        title->rect().sizeDelta = {-kPreviewRight - 30, 0};
        title->rect().anchoredPosition = {kPreviewRight / 2, 0};
    }
    // The lower part, from 0.21 to 0.5 of the height, is about 55 units for 40-point text: enough
    // for one line, which is why wrapping is off.
    Label& detail = Text(
        button, "Detail",
        {{0, 0.21f}, {1, 0.5f}, {0.5f, 0.5f}, {kPreviewRight / 2, 0}, {-kPreviewRight - 30, 0}}, 40,
        Color::White(), false);
    detail.wrap = false;
    KeepInsidePill(detail, kHeight);
    // BuildMenu gives this button the Enter key, so it has to be set before the menu's key layer
    // is made.
    menu.continueButton = &button;
    menu.continueDetail = &detail;
}

void BuildPlayButtons(Node& column, MainMenu& menu, const PlayLayout& at) {
    // BuildMenu finds this button by its name as a direct child of the column, to give it the
    // Enter key when no match is saved.
    Node& pictures =
        PillButton(column, "PlayPictures", "green", At({0, at.picturesY}, {860, at.playHeight}),
                   "playPictures", 66, [&menu] { menu.PlayClassicButton(); });
    PicturePreview(pictures, menu);
    LabelFrom(pictures, "playPictures", kPreviewRight);
    Node& pips = PillButton(column, "PlayPips", "blue", At({0, at.pipsY}, {860, at.playHeight}),
                            "playPips", 66, [&menu] { menu.PlayBlockButton(); });
    PipPreview(pips, menu);
    LabelFrom(pips, "playPips", kPreviewRight);
}

// Two buttons 420 wide at -220 and 220 span -430 to 430, the same 860 as the play buttons above,
// with 20 between them.
void BuildShopAndHelp(Node& column, MainMenu& menu, const PlayLayout& at) {
    Node& shop =
        PillButton(column, "ShopButton", "orange", At({-220, at.rowY}, {420, at.rowHeight}), "shop",
                   50, [&menu] { menu.PressChangeThemeButton(); });
    LeadingIcon(shop, "shop", "svg/icon_palette.svg", 84);
    Node& help =
        PillButton(column, "HowToPlayButton", "red", At({220, at.rowY}, {420, at.rowHeight}),
                   "howToPlay", 50, [&menu] { menu.PressHowToPlayButton(); });
    LeadingIcon(help, "howToPlay", "svg/icon_help.svg", 84);
}

// A link to the store, filling its column of the bottom row.
engine::RectTransform& StoreLinkButton(Node& row, const std::string& name, const std::string& color,
                                       const std::string& code, const std::string& icon,
                                       std::function<void()> onClick) {
    // The button stretches over its parent, and the -24 takes 12 off either side. The row's
    // MenuBottomElementsSize gets the returned rectangle and sets its share of the width.
    Node& button = PillButton(row, name, color, Stretched(0), code, 46, std::move(onClick));
    button.rect().sizeDelta = {-24, 0};
    LeadingIcon(button, code, icon, 84);
    return button.rect();
}

// The settings between the store's two links; a build with no store page keeps the settings
// alone, in the middle of the row.
void BuildBottomRow(Node& root, MainMenu& menu) {
    Node& row = Box(root, "BottomRow", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {-60, 170}});
    auto& split = row.AddComponent<MenuBottomElementsSize>();
    // Without a manager there is no store either. The left and right elements are then left unset
    // and the split has only the middle one to place.
    const bool store = menu.manager != nullptr && menu.manager->HasStoreListing();
    if (store) {
        split.leftElement =
            &StoreLinkButton(row, "RateButton", "orange", "rate", "svg/icon_star.svg",
                             [&menu] { menu.PressRateButton(); });
    }
    // The split resizes this slot, not the button, so the settings button stays a 170-unit circle
    // in its middle whatever the slot's width.
    Node& middle = Box(row, "SettingsSlot", Stretched(0));
    RoundButton(middle, "SettingsButton", "svg/icon_gear.svg", At({0, 0}, {170, 170}),
                Color::Rgb(120, 200, 255), [&menu] { menu.PressOpenSettings(); });
    split.middleElement = &middle.rect();
    if (store) {
        split.rightElement =
            &StoreLinkButton(row, "MoreGamesButton", "green", "moreGames", "svg/icon_more.svg",
                             [&menu] { menu.PressMoreGamesButton(); });
    }
}

void BuildVersion(Node& root, MainMenu& menu) {
    auto& label =
        Text(root, "Version", Anchored({0, 0}, {0, 0}, {360, 46}), 32, Color{1, 1, 1, 0.7f});
    label.hAlign = engine::HAlign::Left;
    auto& place = label.node().AddComponent<PlaceVersionText>();
    place.reference = UIReferences::VERTICAL;
    place.offset = 0.012f;
    // No text is set here; the menu gets the label to fill in.
    menu.versionText = &label;
}

// The languages of the text table, each under its own name.
constexpr Texts::LanguageCode kLanguages[] = {Texts::LanguageCode::EN, Texts::LanguageCode::ES,
                                              Texts::LanguageCode::FR, Texts::LanguageCode::PT,
                                              Texts::LanguageCode::RU, Texts::LanguageCode::DE,
                                              Texts::LanguageCode::IT, Texts::LanguageCode::ID};

// The settings panel's rows, top to bottom: a label at the left, its control at the right.
constexpr float kSoundRow = 616;
// The rows are 130 apart and their buttons 116 high, which leaves 14 between them.
constexpr float kChoiceRows[] = {476, 346, 216}; // rules, opponent, match length
constexpr float kChoiceLeft = -40;               // where a row's buttons start
constexpr float kLanguageTitle = 96;
// Eight languages at two a row, 140 apart, have their centres at -20, -160, -300 and -440. The
// last row ends at -506 and the statistics button starts at -547. A ninth language would add a row
// at -580 and run into that button, so the panel would need a new layout.
constexpr float kLanguageTop = -20;
constexpr float kStatisticsRow = -622;

// A row's label, from the panel's left edge to `right`.
engine::Label& RowLabel(Node& panel, const std::string& code, float y, float right = -56) {
    constexpr float kLeftEdge = -400;
    // The box is given by its middle and width, worked out from its two edges: with the default
    // right edge of -56 the middle is -228 and the width 344.
    engine::Label& label = LocalText(
        panel, code, At({(kLeftEdge + right) / 2, y}, {right - kLeftEdge, 100}), 50, kInk, true);
    label.hAlign = engine::HAlign::Left;
    return label;
}

// A row of buttons, each choosing one value, sharing the width from `left` to the panel's
// right; the row's label takes the width left of them.
template <class Press>
void ChoiceRow(Node& panel, const std::string& labelCode, float y, float left,
               std::vector<std::pair<int, std::string>> choices, float fontSize,
               std::vector<MatchChoices::Choice>& buttons, Press press) {
    constexpr float kRight = 424, kGap = 10;
    // The label stops 16 units short of the first button, so a row that starts further left leaves
    // its label less room.
    RowLabel(panel, labelCode, y, left - 16);
    const auto n = static_cast<float>(choices.size());
    // What is left after the gaps is shared equally. The two opponent buttons start at -40: (424 +
    // 40 - 10) / 2 = 227 each, with middles at 73.5 and 310.5, and the second ends at 424 exactly.
    const float width = (kRight - left - kGap * (n - 1)) / n;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const int value = choices[i].first; // a copy: the button's handler keeps it
        const std::string& code = choices[i].second;
        const float x = left + width / 2 + (width + kGap) * static_cast<float>(i);
        constexpr float kHeight = 116;
        // The value is part of the name, so the buttons of a row can be told apart. The press
        // function is copied into each handler, as this function's own copy is gone by the time of
        // a press.
        Node& button = PillButton(panel, labelCode + "_" + std::to_string(value), "blue",
                                  At({x, y}, {width, kHeight}), code, fontSize,
                                  [press, value] { press(value); });
        if (code.empty()) { // a number, the same in every language
            // The digits are set directly on the label instead of being looked up in the text
            // table. The place and the fit both go by the button's height.
            Label& number =
                Text(button, "Value", PillLabelPlace(kHeight), fontSize, Color::White(), true);
            number.SetText(std::to_string(value));
            KeepInsidePill(number, kHeight);
        }
        // The component keeps each button's picture beside its value, so it can mark the chosen
        // one without searching by name.
        buttons.push_back({value, button.GetComponent<engine::Image>()});
    }
}

// Adds the three choice rows and the component that answers them. The handlers keep a reference to
// that component, which sits on the same panel as the buttons.
void BuildMatchChoices(Node& panel, GameManager* manager) {
    auto& choices = panel.AddComponent<MatchChoices>();
    choices.manager = manager;
    // Three games, whose names take more room than the row's short label.
    ChoiceRow(panel, "rules", kChoiceRows[0], -170,
              {{static_cast<int>(GameMode::CLASSIC), "classic"},
               {static_cast<int>(GameMode::BLOCKED), "block"},
               {static_cast<int>(GameMode::FIVES), "fives"}},
              38, choices.ruleButtons,
              [&choices](int v) { choices.PressRuleButton(static_cast<GameMode>(v)); });
    // ChoiceRow carries values as int so that one template serves every row; the casts here and in
    // the handler turn the level into a number and back.
    ChoiceRow(panel, "opponentLevel", kChoiceRows[1], kChoiceLeft,
              {{static_cast<int>(OpponentLevel::NORMAL), "levelNormal"},
               {static_cast<int>(OpponentLevel::HARD), "levelHard"}},
              38, choices.levelButtons,
              [&choices](int v) { choices.PressLevelButton(static_cast<OpponentLevel>(v)); });
    // Made from kMatchTargets, so a target added there gets its button here without further
    // change; the buttons share the same width and become narrower.
    std::vector<std::pair<int, std::string>> targets;
    targets.reserve(kMatchTargets.size());
    for (const int t : kMatchTargets) {
        targets.emplace_back(t, std::string()); // the number needs no translation
    }
    ChoiceRow(panel, "matchTarget", kChoiceRows[2], kChoiceLeft, targets, 44, choices.targetButtons,
              [&choices](int v) { choices.PressTargetButton(v); });
}

void BuildLanguageChoice(Node& panel, MainMenu& menu) {
    LocalText(panel, "language", At({0, kLanguageTitle}, {640, 84}), 52, kInk, true);
    for (int i = 0; i < static_cast<int>(std::size(kLanguages)); ++i) {
        const Texts::LanguageCode language = kLanguages[i];
        // One string serves as the button's name, the text code and the label's name, which is how
        // the label is found again below.
        const std::string code = "lang_" + std::string(Texts::LanguageName(language));
        const int row = i / 2; // two a row
        // The sixth language, i = 5, goes to row 2 on the right: x = 212, y = -20 - 280 = -300.
        // Buttons 410 wide at these places leave 14 between the two columns.
        const float x = i % 2 == 0 ? -212.0f : 212.0f;
        const float y = kLanguageTop - 140.0f * static_cast<float>(row);
        Node& button = PillButton(panel, code, "blue", At({x, y}, {410, 132}), code, 40,
                                  [&menu, language] { menu.PressLanguageButton(language); });
        // Clear of the check at the right end; "Bahasa Indonesia" takes two lines.
        if (Node* label = button.FindChild(code)) {
            // Only the sides move; the top and bottom that PillButton chose are read back and
            // kept. The check covers 22 to 80 units from the right end, so a label that stops at
            // 90 stays 10 clear of it.
            engine::RectTransform& r = label->rect();
            r.SetOffsetMin({36, r.OffsetMin().y});
            r.SetOffsetMax({-90, r.OffsetMax().y});
            label->GetComponent<engine::Label>()->wrap = true;
        }
        Node& check =
            Picture(button, "Check", "svg/check.svg", Anchored({1, 0.5f}, {-22, 6}, {58, 58}));
        // Nothing is marked here: the menu gets each language with its picture and check, and with
        // them can show which one is in use.
        menu.languageButtons.push_back({language, button.GetComponent<engine::Image>(), &check});
    }
}

// Where the platform offers installing the game, its button takes the right half of the
// statistics row.
void BuildInstallRow(Node& panel, Node& statistics, const GameManager* manager) {
    auto& row = panel.AddComponent<InstallRow>();
    // The notice belongs to the manager's object, where BuildManagerObject puts it, so it is
    // looked up there instead of being made again for this scene.
    row.notice =
        manager != nullptr ? manager->node().GetComponentInChildren<ProgressNotice>() : nullptr;
    // Side by side, two buttons 428 wide at -222 and 222 span -436 to 436 with 16 between them.
    constexpr float kWidth = 428, kHeight = 150, kApart = 222;
    Node& install =
        PillButton(panel, "InstallButton", "green", At({kApart, kStatisticsRow}, {kWidth, kHeight}),
                   "install", 48, [&row] { row.PressInstall(); });
    LeadingIcon(install, "install", "svg/icon_install.svg", 84);
    // Hidden at first, with the statistics button alone and wide. The row gets both arrangements
    // below and can switch between them when installing is offered.
    install.SetActive(false);
    row.installButton = &install;
    row.statistics = &statistics.rect();
    // This place and size repeat those BuildSettings gives the statistics button; change them
    // together, or the button will jump when the row sets it back.
    row.statisticsAlone = {0, kStatisticsRow};
    row.statisticsAloneSize = {640, kHeight};
    row.statisticsPaired = {-kApart, kStatisticsRow};
    row.statisticsPairedSize = {kWidth, kHeight};
}

void BuildSettings(Node& root, MainMenu& menu) {
    Node& settings = Box(root, "Settings", Stretched(0));
    Backdrop(settings, 0.6f); // swallows taps: only the panel's buttons close it
    Node& panel = Panel(settings, "Panel", At({0, 0}, {940, 1660}), "settings");
    RowLabel(panel, "sound", kSoundRow);
    const AudioManager* audio = menu.manager != nullptr ? menu.manager->audio() : nullptr;
    // With no manager or no audio the switch is drawn as on.
    const bool soundOn = audio == nullptr || audio->GetVolume();
    Node& sound = RoundButton(panel, "SoundButton", soundOn ? menu.audioON : menu.audioOFF,
                              At({300, kSoundRow}, {160, 160}), Color::Rgb(120, 220, 140),
                              [&menu] { menu.PressAudioButton(); });
    // RoundButton names its picture "Icon"; the menu keeps that image to swap between its audioON
    // and audioOFF pictures.
    menu.audioButton = sound.FindChild("Icon")->GetComponent<engine::Image>();
    BuildMatchChoices(panel, menu.manager);
    BuildLanguageChoice(panel, menu);
    Node& stats =
        PillButton(panel, "StatisticsButton", "orange", At({0, kStatisticsRow}, {640, 150}),
                   "statistics", 52, [&menu] { menu.PressStatisticsButton(); });
    LeadingIcon(stats, "statistics", "svg/icon_stats.svg", 90);
    // Needs the statistics button to exist already, since the install button shares its row and
    // makes it move.
    BuildInstallRow(panel, stats, menu.manager);
    Node& close = RoundButton(panel, "CloseButton", "svg/icon_close.svg",
                              Anchored({1, 1}, {20, 20}, {120, 120}), Color::Rgb(235, 90, 80),
                              [&menu] { menu.PressCloseSettings(); });
    // Enter goes to the sound switch and Escape presses the close button.
    KeyLayer(settings, {&sound}, {&close});
    menu.Settings = &settings;
    settings.SetActive(false);
}

// One row of the record: its label on the left, its value on the right, on a faint band every
// other row so the eye keeps to the line.
void StatisticsRowLine(Node& list, int index, const std::string& code, ui::StatisticsRow row,
                       ui::StatisticsWindow& window) {
    constexpr float kRowHeight = 88;
    // Each line hangs by its top edge, 88 lower than the one before. The eleventh, index 10,
    // starts at -880 and ends at -968, the bottom of the list.
    Node& line = Box(list, code, Anchored({0.5f, 1}, {0, -kRowHeight * index}, {820, kRowHeight}));
    line.rect().pivot = {0.5f, 1};
    if (index % 2 == 0) {
        AddSliced(line, "svg/score_strip.svg", 40, 0.9f, Color{0.55f, 0.32f, 0.12f, 0.16f});
    }
    engine::Label& label = LocalText(line, code, Anchored({0, 0.5f}, {28, 0}, {570, 80}), 42, kInk);
    label.hAlign = engine::HAlign::Left;
    label.wrap = false; // a long label shrinks a little rather than take two lines
    engine::Label& value =
        Text(line, "Value", Anchored({1, 0.5f}, {-28, 0}, {200, 80}), 46, kInk, true);
    value.hAlign = engine::HAlign::Right;
    value.wrap = false;
    // The window gets the label together with the figure it stands for, so it can fill in the
    // values in whatever order the lines were built.
    window.values.push_back({row, &value});
}

// The reset button of the statistics window only leads to this question; the record is cleared
// from the red button here. The backdrop covers the whole window, so nothing under it can be
// pressed before the player answers.
void BuildResetQuestion(Node& window, ui::StatisticsWindow& stats) {
    Node& question = Box(window, "ResetQuestion", Stretched(0));
    stats.questionCG = &AddGroup(question, 0, false);
    Backdrop(question, 0.5f);
    Node& panel = Panel(question, "Panel", At({0, 0}, {860, 720}), "statistics");
    LocalText(panel, "resetStatsQuestion", At({0, 170}, {740, 100}), 58, kInk, true).wrap = false;
    LocalText(panel, "resetStatsWarning", At({0, 10}, {740, 190}), 42, kInk);
    PillButton(panel, "ResetButton", "red", At({-190, -220}, {340, 140}), "reset", 48,
               [&stats] { stats.PressConfirmReset(); });
    Node& cancel = PillButton(panel, "CancelButton", "green", At({190, -220}, {340, 140}), "cancel",
                              48, [&stats] { stats.PressCancelReset(); });
    KeyLayer(question, {&cancel}, {&cancel}); // Enter on the question keeps the record
    question.SetActive(false);
}

// Under the title: the name of the record shown between the arrows that page through them.
void BuildRecordPager(Node& panel, ui::StatisticsWindow& stats) {
    // The pager hangs 146 below the panel's top and is 110 high, so it ends at 256, 20 above the
    // first row of the list. Moving it means moving the list in BuildStatistics too.
    constexpr float kY = -146;
    Node& row = Box(panel, "RecordKind", Anchored({0.5f, 1}, {0, kY}, {820, 110}));
    auto& name = Text(row, "Name", At({0, 0}, {560, 90}), 44, kInk, true);
    name.wrap = false;
    stats.kindText = &name;
    RoundButton(row, "PreviousRecord", "svg/icon_prev.svg", At({-350, 0}, {110, 110}),
                Color::Rgb(255, 170, 60), [&stats] { stats.PressPreviousKind(); });
    RoundButton(row, "NextRecord", "svg/icon_next.svg", At({350, 0}, {110, 110}),
                Color::Rgb(255, 170, 60), [&stats] { stats.PressNextKind(); });
}

// Above "Reset statistics", where the platform hands files over: the progress saved to a file,
// and loaded from one.
void BuildProgressFileRow(Node& panel, ui::StatisticsWindow& stats, float y) {
    constexpr float kWidth = 400, kHeight = 150, kApart = 210;
    PillButton(panel, "SaveProgressButton", "green", At({-kApart, y}, {kWidth, kHeight}),
               "saveProgress", 44, [&stats] { stats.PressSaveProgress(); });
    PillButton(panel, "LoadProgressButton", "blue", At({kApart, y}, {kWidth, kHeight}),
               "loadProgress", 44, [&stats] { stats.PressLoadProgress(); });
}

// The record the manager keeps, as the statistics window reads and resets it.
ui::RecordSource RecordOf(GameManager* manager) {
    // An empty source, with no functions to call.
    if (manager == nullptr) {
        return {};
    }
    // The functions are matched by position: read, reset, the record to begin with, save, load.
    // The first states its return type because a lambda would otherwise return a copy of the
    // values and not the manager's own. The third works out the kind from the mode and level at
    // the moment it is called, so a choice changed in the settings counts.
    return {[manager](RecordKind kind) -> const StatisticsValues& {
                return manager->statistics().values(kind);
            },
            [manager] { manager->statistics().Reset(); },
            [manager] { return KindOf(manager->chosenMode_, manager->opponentLevel_); },
            [manager] { manager->progress().SaveProgressFile(); },
            [manager] {
                manager->progress().LoadProgressFile();
            }};
}

void BuildStatistics(Node& root, MainMenu& menu, bool progressFiles) {
    Node& window = Box(root, "StatisticsWindow", Stretched(0));
    auto& stats = window.AddComponent<ui::StatisticsWindow>();
    stats.record = RecordOf(menu.manager);
    stats.CG = &AddGroup(window, 0, false);
    Backdrop(window, 0.6f);
    // A row more for the progress file's buttons; the rows keep their place under the title.
    const float height = progressFiles ? 1720 : 1560;
    // The title, pager and list hang from the top of the panel and the buttons are placed from its
    // bottom, so a different height changes only the room between them.
    Node& panel = Panel(window, "Panel", At({0, 0}, {940, height}), "statistics");
    BuildRecordPager(panel, stats);
    // Exactly eleven rows of 88. A further row needs a taller list, and the panel's height and the
    // buttons below it adjusted to match.
    Node& list = Box(panel, "Rows", Anchored({0.5f, 1}, {0, -276}, {820, 968}));
    using Row = ui::StatisticsRow;
    // The order here is the order on the screen. Each code is both the line's name and its label's
    // text code.
    const std::pair<const char*, Row> rows[] = {
        {"stat_matchesPlayed", Row::MatchesPlayed}, {"stat_matchesWon", Row::MatchesWon},
        {"stat_matchesLost", Row::MatchesLost},     {"stat_winRate", Row::WinRate},
        {"stat_currentStreak", Row::CurrentStreak}, {"stat_bestStreak", Row::BestStreak},
        {"stat_roundsWon", Row::RoundsWon},         {"stat_roundsLost", Row::RoundsLost},
        {"stat_bestRound", Row::BestRoundScore},    {"diamondsEarned", Row::DiamondsEarned},
        {"stat_hintsUsed", Row::HintsUsed}};
    int index = 0;
    for (const auto& [code, row] : rows) {
        StatisticsRowLine(list, index++, code, row, stats);
    }
    if (progressFiles) {
        // In the 1720-high panel the list ends at -384. This row, centred at -471 and 150 high,
        // starts at -396 and ends at -546, and the reset button below it starts at -617.
        BuildProgressFileRow(panel, stats, -height / 2 + 389);
    }
    Node& reset = PillButton(panel, "ResetButton", "red", At({0, -height / 2 + 168}, {620, 150}),
                             "resetStats", 48, [&stats] { stats.PressResetButton(); });
    LeadingIcon(reset, "resetStats", "svg/icon_restart.svg", 84);
    Node& close = RoundButton(panel, "CloseButton", "svg/icon_close.svg",
                              Anchored({1, 1}, {20, 20}, {120, 120}), Color::Rgb(235, 90, 80),
                              [&stats] { stats.PressCloseButton(); });
    KeyLayer(window, {&close}, {&close});
    // Made last so that it covers the panel and its close button.
    BuildResetQuestion(window, stats);
    menu.statisticsWindow = &stats;
    window.SetActive(false);
}

// Lies over the pages and hides them until a rule set is picked, so it has to be built after
// BuildPages.
void BuildModeChoice(Node& content, HowToPlayMenu& tutorial) {
    Node& choice = Box(content, "ModeChoice", Stretched(0));
    // Taking touches keeps them from the pages underneath, whose arrows would otherwise be reached
    // through the gaps between the buttons.
    AddImage(choice, "", kCream).raycastTarget = true;
    LocalText(choice, "chooseMode", At({0, 330}, {760, 120}), 64, kInk, true);
    PillButton(choice, "ClassicButton", "green", At({0, 130}, {620, 170}), "classic", 62,
               [&tutorial] { tutorial.PressClassic(); });
    PillButton(choice, "BlockButton", "blue", At({0, -70}, {620, 170}), "block", 62,
               [&tutorial] { tutorial.PressBlocked(); });
    PillButton(choice, "FivesButton", "orange", At({0, -270}, {620, 170}), "fives", 62,
               [&tutorial] { tutorial.PressFives(); });
    tutorial.initMenuObj = &choice;
}

Node& PageButton(Node& parent, const std::string& icon, Vec2 position,
                 std::function<void()> onClick) {
    Node& button = RoundButton(parent, icon, icon, At(position, {150, 150}),
                               Color::Rgb(255, 170, 60), std::move(onClick));
    AddGroup(button);
    // The window begins with the choice of a rule set, when there is no page to turn, so the
    // arrows and the page counter start inactive.
    button.SetActive(false);
    return button;
}

void BuildPages(Node& content, HowToPlayMenu& tutorial) {
    const ThemeBook* themes = tutorial.themes;
    Node& pictures = Box(content, "Pictures", At({0, 300}, {840, 546}));
    tutorial.imageContainer = &pictures.rect();
    auto& desc = Text(content, "Description", At({0, -190}, {820, 400}), 40, kInk);
    // Descriptions differ in length with the page and the language; a long one gets smaller
    // letters instead of running down into the arrows, which start 35 units below this box.
    desc.shrinkToFit = true;
    tutorial.descText = &desc;
    tutorial.prevButton = &PageButton(content, "svg/icon_prev.svg", {-320, -500},
                                      [&tutorial] { tutorial.PressPrevious(); });
    tutorial.nextButton = &PageButton(content, "svg/icon_next.svg", {320, -500},
                                      [&tutorial] { tutorial.PressNext(); });
    auto& page = Text(content, "PageCounter", At({0, -500}, {300, 90}), 54, kInk, true);
    page.node().SetActive(false);
    tutorial.pageText = &page;
    const TutorialPageLists lists = BuildTutorialPages(pictures, themes);
    tutorial.classicTutorial = lists.classic;
    tutorial.blockTutorial = lists.block;
    tutorial.fivesTutorial = lists.fives;
}

void BuildHowToPlay(Node& root, MainMenu& menu) {
    Node& window = Box(root, "HowToPlay", Stretched(0));
    Backdrop(window, 0.6f);
    Node& panel = Panel(window, "Panel", At({0, 0}, {980, 1480}), "howToPlay");
    auto& tutorial = window.AddComponent<HowToPlayMenu>();
    Node& content = Box(panel, "Content", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -46}, {-70, -170}});
    tutorial.backgroundImage = &AddImage(content, "");
    // Set before BuildPages, which reads it to draw the example tiles.
    tutorial.themes = ThemesOf(menu);
    if (tutorial.themes != nullptr) {
        // The card behind the pages takes the colour of the current theme; with no themes it keeps
        // the colour AddImage gave it.
        tutorial.backgroundImage->color = tutorial.themes->CurrentTheme().pieceBackgroundColor;
    }
    BuildPages(content, tutorial);
    BuildModeChoice(content, tutorial);
    RoundButton(panel, "ChoiceButton", "svg/icon_back.svg", Anchored({0, 1}, {-20, 20}, {120, 120}),
                Color::Rgb(120, 200, 255), [&tutorial] { tutorial.Initialize(); });
    Node& close = RoundButton(panel, "CloseButton", "svg/icon_close.svg",
                              Anchored({1, 1}, {20, 20}, {120, 120}), Color::Rgb(235, 90, 80),
                              [&menu] { menu.PressCloseHowToPlayButton(); });
    // Enter goes to the first rule set while the choice is showing and to the next arrow once the
    // pages are open. Both buttons must exist by now, so this comes after the two builders above.
    KeyLayer(window, {content.FindDescendant("ClassicButton"), tutorial.nextButton}, {&close});
    menu.howToPlay = &window;
    window.SetActive(false);
}

void BuildShop(Node& root, MainMenu& menu) {
    Node& window = Box(root, "ChangeThemeWindow", Stretched(0));
    auto& shop = window.AddComponent<ChangeThemeWindow>();
    // The backdrop and the content have separate groups, so the dark cover can fade on its own
    // without the panel.
    shop.backgroundCG = &AddGroup(Backdrop(window, 0.6f), 0);
    Node& content = Box(window, "Content", Stretched(0));
    shop.CG = &AddGroup(content, 0, false);
    Node& panel = Panel(content, "Panel", At({0, 0}, {980, 1300}), "shop");
    Node& pill = Box(panel, "Diamonds", Anchored({0.5f, 1}, {0, -140}, {300, 100}));
    AddSliced(pill, "svg/score_strip.svg", 40, 1.0f);
    Picture(pill, "Gem", "svg/gem.svg", Anchored({0, 0.5f}, {10, 0}, {86, 86}));
    Text(pill, "Count", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {45, 0}, {-120, -16}}, 52, Color::White(),
         true)
        .node()
        .AddComponent<MenuDiamonds>()
        .manager = menu.manager;
    Node& grid = Box(panel, "Themes", At({0, -110}, {850, 850}));
    auto& layout = grid.AddComponent<engine::GridLayout>();
    // Three cells and two gaps make 3 * 270 + 2 * 20 = 850, the size of the grid; the button
    // template is made for the same 270.
    layout.cellSize = {270, 270};
    layout.spacing = {20, 20};
    layout.columns = 3;
    shop.themeButtonsContainer = &grid.rect();
    shop.buttonTemplate = ThemeButtonTemplate(270);
    // Holds the menu by a handle, so a press that comes after the menu has gone finds null and
    // does nothing.
    shop.pressTheme = [owner = menu.handle<MainMenu>()](int index) {
        if (MainMenu* m = owner.get()) {
            m->PressThemeButton(index);
        }
    };
    shop.themes = ThemesOf(menu);
    Node& close = RoundButton(panel, "CloseButton", "svg/icon_close.svg",
                              Anchored({1, 1}, {20, 20}, {120, 120}), Color::Rgb(235, 90, 80),
                              [&menu] { menu.PressCloseChangeThemeButton(); });
    // No button is given to Enter, so the key has no default theme to pick here; Escape closes the
    // shop.
    KeyLayer(window, {}, {&close});
    menu.changeThemeWindow = &shop;
    window.SetActive(false);
}

void BuildMenu(engine::World& world, Node& root) {
    world.clearColor = Color::Rgb(60, 34, 18);
    AddImage(Box(root, "Background", Stretched(0)), "backdrops/menu_bg.bmp").rasterScale = 0.35f;
    Node& column = Box(root, "Column", At({0, 0}, kColumn));
    column.AddComponent<RectAspectRatioHolder>().aspectRatio = kColumn.x / kColumn.y;
    auto& menu = root.AddChild("MainMenu").AddComponent<MainMenu>();
    // Comes before every builder below, as they copy this pointer or read through it while
    // building. It is null when no manager has woken.
    menu.manager = ManagerOf(world);
    BuildLogo(column);
    // Looked up once while the scene is built: the layout, the Continue button and the Enter key
    // all follow from it and have to agree.
    const bool resumable = menu.manager != nullptr && menu.manager->savedMatch_;
    const PlayLayout& layout = resumable ? kWithContinue : kPlayOnly;
    if (resumable) {
        BuildContinueButton(column, menu, layout);
    }
    BuildPlayButtons(column, menu, layout);
    BuildShopAndHelp(column, menu, layout);
    // These rows go under the root, not the column, so they stay at the edges of the screen on any
    // proportions.
    BuildTopBar(root, menu);
    BuildBottomRow(root, menu);
    BuildVersion(root, menu);
    // From here on the windows are added, each over the rows and over the windows made before it;
    // the theme offer and the new-match question come last and so lie above them all.
    BuildSettings(root, menu);
    BuildStatistics(root, menu, world.platform().facts.progressFiles);
    BuildHowToPlay(root, menu);
    BuildShop(root, menu);
    menu.themeOffer = &BuildThemeOffer(root, ThemesOf(menu));
    menu.abandonQuestion = &BuildQuestionWindow(root, "newMatch", "abandonQuestion", "newMatch");
    // Enter continues the saved match when there is one, else plays with pictures.
    KeyLayer(root, {resumable ? menu.continueButton : column.FindChild("PlayPictures")}, {});
    AddKeyboard(root);
}

} // namespace

void RegisterMenuScene(engine::World& world) {
    // Only stores the function under the scene's name. BuildMenu itself runs when the scene is
    // opened, and reads the manager and the saved match then.
    world.scenes().RegisterScene(kMenuSceneName, BuildMenu);
}
