/*
 * Runs the application's one manager object: it loads and repairs the saved state at start, holds
 * the diamonds, themes and language for the rest of the run, and starts scene changes. Awake
 * reports odd stored values, resets on a first launch, and loads the preferences, then the record,
 * then the match, in that order. After that, each setter changes the member and the preference
 * together and saves at once. A scene change is split in two: FadeToChangeScene keeps the target's
 * name and activates the overlay, whose hooks come back later for the file check and the load.
 */
#include "app/GameManager.h"
#include "app/ProgressNotice.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "texts/GameTextsContainer.h"
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <variant>

GameManager* GameManager::Instance = nullptr;

namespace {

// Only EN..IT can be the active language; anything past IT (ID) reads as English.
Texts::LanguageCode Playable(Texts::LanguageCode code) {
    // Relies on the enumerators' order: a language added after IT is turned into English here
    // until this bound moves.
    return code > Texts::LanguageCode::IT ? Texts::LanguageCode::EN : code;
}

std::string NameOf(Texts::LanguageCode code) {
    return std::string(Texts::LanguageName(code));
}

using LogFn = std::function<void(const std::string&)>;

// A number stored beyond the largest count the game keeps (it saturates there).
bool BeyondAnyCount(const engine::PreferenceStore::Value& value) {
    const float* f = std::get_if<float>(&value);
    // As a float the int maximum rounds up to 2147483648, so a stored float of that size or more
    // counts as beyond; a smaller float is merely of the wrong type.
    return f != nullptr && *f >= static_cast<float>(std::numeric_limits<int>::max());
}

// The diamond count as the game could have stored it: never below zero, never beyond the
// largest whole number (where AddDiamonds stops).
int StoredDiamonds(const engine::PreferenceStore& prefs) {
    const auto it = prefs.values().find(GameManager::PP_diamonds____________);
    if (it == prefs.values().end()) {
        return 0;
    }
    // Has to come before the int test: such a value is held as a float, so the test below would
    // find no int and the full count would read as 0.
    if (BeyondAnyCount(it->second)) {
        return std::numeric_limits<int>::max();
    }
    const int* count = std::get_if<int>(&it->second);
    return count != nullptr ? std::max(*count, 0) : 0;
}

void ReportWrongTypes(const engine::PreferenceStore& prefs, const LogFn& log) {
    using GM = GameManager;
    // Looks at the raw values, because GetInt gives back a fallback without telling that the type
    // was wrong. A missing key is normal and stays unreported. An oversized diamond count is left
    // to ReportOddValues, which has its own line for it.
    for (const char* key :
         {GM::PP_gameLaunched________, GM::PP_audioOnOff__________, GM::PP_rateWindowShown_____,
          GM::PP_diamonds____________, GM::PP_theme_______________, GM::PP_languageChosen______,
          GM::PP_ruleSet_____________, GM::PP_opponentLevel_______, GM::PP_matchTarget_________}) {
        const auto it = prefs.values().find(key);
        // This compares pointers, not text; it holds because the list copies the very constant it
        // is compared with.
        if (it != prefs.values().end() && !std::holds_alternative<int>(it->second) &&
            !(key == GM::PP_diamonds____________ && BeyondAnyCount(it->second))) {
            log(std::string("saved state: \"") + key +
                "\" is not a whole number; it reads as its default");
        }
    }
    for (const char* key : {GM::PP_language____________, GM::PP_acquiredThemes______}) {
        const auto it = prefs.values().find(key);
        if (it != prefs.values().end() && !std::holds_alternative<std::string>(it->second)) {
            log(std::string("saved state: \"") + key +
                "\" is not a string; it reads as its default");
        }
    }
}

// A damaged store still loads (each odd value reads as its fallback, as the loading rules
// say); these lines tell a tester which values were odd.
void ReportOddValues(const engine::PreferenceStore& prefs, size_t themeCount, const LogFn& log) {
    using GM = GameManager;
    ReportWrongTypes(prefs, log);
    if (const int diamonds = prefs.GetInt(GM::PP_diamonds____________, 0); diamonds < 0) {
        log("saved state: the diamond count " + std::to_string(diamonds) +
            " is negative; it reads as 0");
    } else if (const auto it = prefs.values().find(GM::PP_diamonds____________);
               it != prefs.values().end() && BeyondAnyCount(it->second)) {
        log("saved state: the diamond count is larger than the game keeps; it reads as " +
            std::to_string(std::numeric_limits<int>::max()));
    }
    const int theme = prefs.GetInt(GM::PP_theme_______________, 0);
    // The max keeps theme 0 acceptable when the theme list is empty. With 4 themes, 0 to 3 pass,
    // while -1 and 4 are reported.
    if (theme < 0 || static_cast<size_t>(theme) >= std::max<size_t>(themeCount, 1)) {
        log("saved state: theme " + std::to_string(theme) + " is not one of the " +
            std::to_string(themeCount) + " themes; theme 0 is used");
    }
    const std::string language = prefs.GetString(GM::PP_language____________, "EN");
    // Only the length is logged, so a damaged string cannot spill its contents into the log.
    if (!Texts::ParseLanguageCode(language)) {
        log("saved state: the language (" + std::to_string(language.size()) +
            " characters) names no language; the device language is used");
    }
    const std::string acquired = prefs.GetString(GM::PP_acquiredThemes______, "");
    // A string shorter than the theme list is not odd: with 4 themes "101" passes and the fourth
    // simply stays unowned, while "10110" or "1x00" is reported.
    if (acquired.size() > themeCount || acquired.find_first_not_of("01") != std::string::npos) {
        log("saved state: the acquired-themes string (" + std::to_string(acquired.size()) +
            " characters for " + std::to_string(themeCount) +
            " themes) holds more than one mark per theme or marks other than 0 and 1");
    }
}

} // namespace

void GameManager::Awake() {
    // The copy leaves before it touches a store or a listener, and its OnDestroy does nothing
    // either, since Instance is not this object.
    if (Instance != nullptr) {
        // A copy placed in a later scene: the first manager and its state stay.
        world().lifecycle().DestroyImmediate(node());
        return;
    }
    Instance = this;
    world().scenes().MarkPersistent(node());
    world().platform().KeepScreenAwake(true);
    audio_ = &node().AddComponent<AudioManager>();
    audio_->clickClip = &buttonClip;
    audio_->switchKey = PP_audioOnOff__________;
    // The container gets the address of language_, not its value, so a later change needs no
    // further call; OnDestroy must take the pointer back.
    node().AddComponent<GameTextsContainer>().shownLanguage = &language_;
    if (INTERNAL_TEST && InfoMessage != nullptr) {
        InfoMessage->SetActive(true);
    }
    // The match file first: one that is there but cannot be read keeps the whole folder as it
    // is (the preferences and the record are not saved either), and the notice says so.
    const std::optional<std::string> matchText = world().savedGame().Read();
    // The second condition leaves the reason alone when the preferences are already kept in memory
    // for one of their own.
    if (const auto why = world().savedGame().notKept();
        why != engine::StoreFile::NotKept::No &&
        world().prefs().notKept() == engine::StoreFile::NotKept::No) {
        world().prefs().KeepInMemory(why);
        world().records().KeepInMemory(why);
    }
    // Listening starts before the first Save below, so a failure while resetting or loading is
    // told as well.
    WatchSaves(true);
    world().prefs().SetOwnedKeys(&GameManager::OwnsPreference);
    world().records().SetOwnedKeys(&Statistics::OwnsKey);
    // Before a first-launch reset overwrites them, so a damaged value is still named.
    ReportOddValues(world().prefs(), themes.size(),
                    [this](const std::string& line) { world().Log(line); });
    // Must be read before LoadSavedState, which writes 1 under this key. A missing key reads as 0,
    // which makes it a first launch.
    firstLaunch_ = world().prefs().GetInt(PP_gameLaunched________, 0) == 0;
    if (firstLaunch_) {
        ResetSavedState();
    }
    // Needs audio_ set above, since the stored sound switch is applied to it.
    LoadSavedState();
    statistics_.emplace(
        world().records(), [this](const std::string& line) { world().Log(line); },
        roundCounting.PrizeFor(kMatchTargets[0]));
    statistics_->Load();
    // The text was read near the top, but it is used only now, when the preferences and the record
    // it may have to be settled with are loaded.
    roundCounting.LoadSavedMatch(matchText);
    rateAndroid = storeAppPageAddress + world().platform().facts.packageId;
    moreGamesAndroid = moreAppsAddress;
    backMusicIndex = world().random().Range(0, static_cast<int>(backMusics.size()));
}

void GameManager::OnDestroy() {
    // Only the manager that took Instance set up the listeners and the language pointer, so only
    // that one undoes them.
    if (Instance == this) {
        WatchSaves(false); // the stores outlive the manager
        if (GameTextsContainer* texts = GameTextsContainer::Instance;
            texts != nullptr && texts->shownLanguage == &language_) {
            texts->shownLanguage = nullptr;
        }
        Instance = nullptr;
    }
}

// Compares the text of the keys. A new preference must be added to this list as well as to the
// header, or it counts as foreign and may be dropped from the file.
bool GameManager::OwnsPreference(const std::string& key) {
    for (const char* owned :
         {PP_gameLaunched________, PP_audioOnOff__________, PP_language____________,
          PP_theme_______________, PP_diamonds____________, PP_acquiredThemes______,
          PP_rateWindowShown_____, PP_languageChosen______, PP_ruleSet_____________,
          PP_opponentLevel_______, PP_matchTarget_________, PP_prizePaidRound______}) {
        if (key == owned) {
            return true;
        }
    }
    return false;
}

// All three stores report to one saveWatch_, each listener tagged with its file. The listeners
// capture this, so they must be removed before the manager goes.
void GameManager::WatchSaves(bool watch) {
    using File = SaveWatch::File;
    // The spelled-out return type lets the conditionals below pair the result with nullptr; a bare
    // lambda would not convert.
    const auto told = [this](File file) -> engine::StoreFile::SaveListener {
        return [this, file](int error) {
            saveWatch_.Saved(file, error);
        };
    };
    world().prefs().SetSaveListener(watch ? told(File::PREFS) : nullptr);
    world().records().SetSaveListener(watch ? told(File::RECORDS) : nullptr);
    world().savedGame().SetSaveListener(watch ? told(File::MATCH) : nullptr);
    if (watch) {
        // Starts from a fresh watch, so failures noted earlier are forgotten.
        saveWatch_ = SaveWatch([this](bool failing, int error) { TellSaving(failing, error); });
    }
}

void GameManager::TellSaving(bool failing, int error) {
    // Searched for at each call, as no pointer to the notice is kept; without one the change goes
    // to the log instead.
    ProgressNotice* notice = node().GetComponentInChildren<ProgressNotice>();
    if (notice == nullptr) {
        world().Log(failing ? "saving fails; progress is kept in memory until a save lands"
                            : "saving works again");
        return;
    }
    if (failing) {
        notice->ShowSaveFailed(error);
    } else {
        notice->ShowSavingBack();
    }
}

Texts::LanguageCode GameManager::DeviceLanguage() const {
    return Playable(Texts::GetSystemLanguage(world().platform()));
}

// Changes the themes' marks as well as building the string: 4 themes give "1000", and an empty
// list gives an empty string.
std::string GameManager::ResetAcquiredThemes() {
    std::string acquired;
    for (size_t i = 0; i < themes.size(); ++i) {
        themes[i].acquired = i == 0;
        acquired += i == 0 ? '1' : '0';
    }
    return acquired;
}

// Writes the basic keys only; the language-chosen mark, the match choices and the paid round are
// left as they are.
void GameManager::ResetSavedState() {
    auto& prefs = world().prefs();
    prefs.SetInt(PP_gameLaunched________, 1);
    prefs.SetInt(PP_audioOnOff__________, 1);
    prefs.SetInt(PP_rateWindowShown_____, 0);
    prefs.SetString(PP_language____________, NameOf(DeviceLanguage()));
    prefs.SetInt(PP_diamonds____________, 0);
    prefs.SetInt(PP_theme_______________, 0);
    prefs.SetString(PP_acquiredThemes______, ResetAcquiredThemes());
    prefs.Save();
}

// Reads each value, corrects it and writes most of them back, with one Save at the end. It can run
// again on a store that has changed, since it sets every member it covers anew.
void GameManager::LoadSavedState() {
    auto& prefs = world().prefs();
    const bool soundOn = prefs.GetInt(PP_audioOnOff__________, 1) == 1;
    if (audio_ != nullptr) {
        audio_->SetVolume(soundOn);
    }
    const std::string deviceName = NameOf(DeviceLanguage());
    // A string that names no language is treated like a missing one: the device decides.
    const auto parsed =
        Texts::ParseLanguageCode(prefs.GetString(PP_language____________, deviceName));
    const bool chosen = prefs.GetInt(PP_languageChosen______, 0) == 1;
    // A stored ID stays ID when the player chose it, but becomes EN when the mark is missing.
    language_ = parsed ? (chosen ? *parsed : Playable(*parsed)) : DeviceLanguage();
    world().platform().ShowingLanguage(NameOf(language_));

    // Stores what the audio manager now reports rather than what was read, so switch and store
    // agree.
    const bool switchOn = audio_ != nullptr ? audio_->GetVolume() : soundOn;
    prefs.SetInt(PP_gameLaunched________, 1);
    prefs.SetInt(PP_audioOnOff__________, switchOn ? 1 : 0);
    prefs.SetString(PP_language____________, NameOf(language_));

    diamonds_ = StoredDiamonds(prefs);
    // A missing key is not created here. A stored -5 gives diamonds_ 0, differs from it, and is
    // overwritten with 0.
    if (prefs.HasKey(PP_diamonds____________) &&
        prefs.GetInt(PP_diamonds____________) != diamonds_) {
        prefs.SetInt(PP_diamonds____________, diamonds_); // as the game could have written it
    }
    themeIndex_ = prefs.GetInt(PP_theme_______________, 0);
    if (themeIndex_ < 0 || static_cast<size_t>(themeIndex_) >= themes.size()) {
        themeIndex_ = 0; // an index the list does not have would point at no theme
    }
    LoadAcquiredThemes();
    LoadMatchChoices();
    prefs.Save();
}

void GameManager::LoadAcquiredThemes() {
    auto& prefs = world().prefs();
    // The fallback argument is evaluated even when the key exists, so every load first resets the
    // marks to theme 0 alone. Themes past the end of a short string therefore end up unowned:
    // "101" over 4 themes gives owned, not, owned, not.
    const std::string acquired = prefs.GetString(PP_acquiredThemes______, ResetAcquiredThemes());
    prefs.SetString(PP_acquiredThemes______, acquired);
    // Characters past the theme list have no theme to set; they stay in the store as read.
    const size_t covered = std::min(acquired.size(), themes.size());
    for (size_t i = 0; i < covered; ++i) {
        themes[i].acquired = acquired[i] == '1';
    }
}

// Also spends, with a negative amount: 5 and -3 leave 2. It does not stop at zero, so a caller
// that spends checks the count first, as BuyConfirmed does. At 2147483647, adding 2 changes
// nothing.
void GameManager::AddDiamonds(int amount) {
    // Saturate instead of overflowing: a wrapped count would be a corrupted store.
    const int64_t sum = static_cast<int64_t>(diamonds_) + amount;
    diamonds_ = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    world().prefs().SetInt(PP_diamonds____________, diamonds_);
    world().prefs().Save();
}

void GameManager::SetLanguage(Texts::LanguageCode language) {
    language_ = language;
    world().platform().ShowingLanguage(NameOf(language));
    world().prefs().SetString(PP_language____________, NameOf(language));
    // Without this mark the next load would pass the language through Playable and turn ID into
    // English.
    world().prefs().SetInt(PP_languageChosen______, 1);
    world().prefs().Save();
}

// Dims only labels on the button's direct children, not on the button itself or deeper down. The
// alpha is set outright to 1 or 0.5, so a label's own earlier alpha is not restored.
void GameManager::SetButtonInteraction(engine::Button& button, bool setInteractable) {
    button.interactable = setInteractable;
    const float alpha = setInteractable ? 1.0f : 0.5f;
    const engine::Node& owner = button.node();
    for (int i = 0; i < owner.childCount(); ++i) {
        for (const auto& component : owner.child(i).components()) {
            if (auto* label = dynamic_cast<engine::Label*>(component.get())) {
                label->color = label->color.WithAlpha(alpha);
            }
        }
    }
}

void GameManager::FadeToChangeScene(const std::string& nextScene) {
    // Stored before the overlay wakes, because activating it starts the animation whose hooks ask
    // for this scene.
    nextScene_ = nextScene;
    if (changeSceneFade != nullptr) {
        changeSceneFade->SetActive(true);
    }
}

void GameManager::ChangeSceneFromFade() {
    world().scenes().LoadScene(nextScene_);
}

bool GameManager::NextSceneAssetsHere() {
    return world().platform().SceneAssetsHere(nextScene_);
}

void GameManager::PressPlayButton() {
    FadeToChangeScene("Game");
}

void GameManager::PressHomeButton() {
    // Runs before the fade starts, while the game scene is still there to put its things away.
    if (beforeHome) {
        beforeHome();
    }
    FadeToChangeScene("MainMenu");
}

bool GameManager::HasStoreListing() const {
    return world().platform().facts.storeListing;
}

void GameManager::PressRate() {
    // Checked here too, so a press does nothing, not even a click sound, where no link may open.
    if (!HasStoreListing()) {
        return;
    }
    PlaySound(buttonClip);
    world().platform().OpenLink(rateAndroid);
}

void GameManager::PressMoreGames() {
    if (!HasStoreListing()) {
        return;
    }
    PlaySound(buttonClip);
    world().platform().OpenLink(moreGamesAndroid);
}

void GameManager::PlaySound(const engine::ClipRef& clip) const {
    if (audio_ != nullptr) {
        audio_->PlaySound(clip, 1.0f, true);
    }
}

// The pointer leads into the themes vector, so it holds only as long as the list is not changed.
// Null means there is nothing to select or buy.
Theme* GameManager::SelectableTheme(int themeIndex) {
    if (themeIndex == themeIndex_ || themeIndex < 0 ||
        static_cast<size_t>(themeIndex) >= themes.size()) {
        return nullptr;
    }
    return &themes[static_cast<size_t>(themeIndex)];
}

void GameManager::BuyTheme(Theme& theme) {
    // The mark comes first because the string below is built from the marks; AddDiamonds comes
    // last because its Save stores both. Price and ownership are not checked here.
    theme.acquired = true;
    world().prefs().SetString(PP_acquiredThemes______, AcquiredThemesString());
    AddDiamonds(-theme.price);
}

bool GameManager::BuyConfirmed(int themeIndex) {
    if (themeIndex < 0 || static_cast<size_t>(themeIndex) >= themes.size()) {
        return false;
    }
    Theme& theme = themes[static_cast<size_t>(themeIndex)];
    // Checked against the state at the moment of confirming. A price equal to the count is
    // affordable: 50 of 50 leaves 0, while 49 is refused.
    if (theme.acquired || theme.price > diamonds_) {
        return false;
    }
    BuyTheme(theme);
    return true;
}

// The counterpart of LoadAcquiredThemes. It covers the current list only, so extra characters kept
// in the store disappear with the next purchase.
std::string GameManager::AcquiredThemesString() const {
    std::string acquired;
    for (const Theme& theme : themes) {
        acquired += theme.acquired ? '1' : '0';
    }
    return acquired;
}

const Theme& GameManager::CurrentTheme() const {
    // With an empty list even index 0 fails this test, so callers still get a valid reference, to
    // noTheme_.
    if (themeIndex_ < 0 || static_cast<size_t>(themeIndex_) >= themes.size()) {
        return noTheme_;
    }
    return themes[static_cast<size_t>(themeIndex_)];
}
