#pragma once
// The application's long-lived manager: saved state and the player's record, shared settings
// and assets, the chosen game options, scene changes through the fade overlay, and the two
// store links.
#include "app/PlayerLook.h"
#include "app/ProgressTransfer.h"
#include "app/RoundCounting.h"
#include "app/SaveWatch.h"
#include "app/Statistics.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Platform.h"
#include "round/MatchRules.h"
#include "round/RoundEvents.h"
#include "round/SavedMatch.h"
#include "round/Types.h"
#include "texts/LanguageCode.h"
#include "ui/Theme.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AudioManager;
class Game;
namespace engine {
class Node;
class Button;
} // namespace engine

class GameManager : public engine::Component {
public:
    static GameManager* Instance;

    static constexpr const char* PP_gameLaunched________ = "FgER6Dwvvx334PI1";
    static constexpr const char* PP_audioOnOff__________ = "SB20q1h8Wjy76aeP";
    static constexpr const char* PP_language____________ = "cbgBgf46ndjw780d";
    static constexpr const char* PP_theme_______________ = "7hgyty6_lkjhj7gh";
    static constexpr const char* PP_diamonds____________ = "1dMkj_mkhghGy223";
    static constexpr const char* PP_acquiredThemes______ = "jNbh&trthH__MNUG";
    static constexpr const char* PP_rateWindowShown_____ = "9jNhd638h3Vbnis9";
    // 1 once the player has picked the language in the settings: then any language of the
    // text table loads as stored, Indonesian included.
    static constexpr const char* PP_languageChosen______ = "x4Vn8Qe2LmTz7Rk5";
    // The settings' choices for the next match: the rule set (GameMode as an integer), the
    // opponent's level (OpponentLevel as an integer) and the points that end a match. Missing
    // or odd values read as Draw, Normal and 100.
    static constexpr const char* PP_ruleSet_____________ = "Qm3Tz8Rb1Vx5Kd0W";
    static constexpr const char* PP_opponentLevel_______ = "h7Ld2Ns9Pq4Xc6Ya";
    static constexpr const char* PP_matchTarget_________ = "Zt5Gw1Mk8Ej3Ub7R";
    // The id of the round whose won match's diamonds were last paid (RoundId, 16 hexadecimal
    // digits): a prize is paid once for one id, whatever write failed or wherever a run ended.
    static constexpr const char* PP_prizePaidRound______ = "Pw6Hc0Ry3Dn8Js2L";

    Texts::LanguageCode language_ = Texts::LanguageCode::EN;
    bool INTERNAL_TEST = false;               // setting
    engine::Node* InfoMessage = nullptr;      // setting: the internal-test notice
    std::vector<Theme> themes;                // setting
    std::vector<engine::Color> colorDominoes; // setting: pip colours of values 1..6
    std::string moreGamesAndroid;
    std::string rateAndroid;
    engine::Node* changeSceneFade = nullptr; // setting: the fade overlay (has FadeFunctions)
    std::string nextScene_;
    engine::ClipRef menuBackMusic;
    engine::ClipRef buttonClip;
    engine::ClipRef placePieceClip;
    engine::ClipRef themeSelectClip;
    engine::ClipRef themeCannotClip;
    engine::ClipRef scoreClip; // a scoring play (All Fives)
    engine::ClipRef winClip;
    engine::ClipRef loseClip;
    std::vector<engine::ClipRef> backMusics;
    int backMusicIndex = 0;
    float pieceMaxScale = 2.168f;
    engine::Handle<Game> game_; // the round controller; a handle, so a finished scene leaves none
    // Set by the game scene: what it puts away before Home leaves it (the end-of-match sound).
    std::function<void()> beforeHome;
    int scoreToWin = 100; // the next match's length, as the settings choose it
    int diamondsForWinning = 2;
    GameMode gameMode_ = GameMode::CLASSIC;
    GameMode chosenMode_ = GameMode::CLASSIC; // the rule set the play buttons start
    OpponentLevel opponentLevel_ = OpponentLevel::NORMAL;
    // Setting: the command line's choices, for this run only, over the stored ones.
    RulesOverride runRules;
    int diamonds_ = 0;
    int themeIndex_ = 0;
    bool isImages = true;
    std::vector<std::string> animalImages; // setting: picture of each value 0..6
    // Whoever follows the play (the event trace, the autoplay's tally); not owned, may be none.
    RoundEvents* roundEvents = nullptr;
    // The match in progress as last saved (match.json), while there is one to continue.
    std::optional<SavedMatch> savedMatch_;
    // Set by the menu's Continue: the game scene rebuilds the saved match instead of dealing.
    bool continueMatch_ = false;
    // A scored match's rounds counted into the record, and a won match's prize paid.
    RoundCounting roundCounting{*this};

    // Link settings: the store's app-page address (the package id is appended) and the
    // listing of more apps.
    std::string storeAppPageAddress = "https://play.google.com/store/apps/details?id=";
    std::string moreAppsAddress = "https://play.google.com/store/apps/developer?id=Dominoes";

    void Awake() override;
    void OnDestroy() override;

    void ResetSavedState();
    void LoadSavedState();
    void AddDiamonds(int amount);
    // The player's pick in the settings: shown from the next frame on, and kept.
    void SetLanguage(Texts::LanguageCode language);
    // The settings' choices, each kept at once; they apply from the next new match on.
    void SetRuleSet(GameMode mode);
    void SetOpponentLevel(OpponentLevel level);
    void SetMatchTarget(int target);
    MatchRules NextMatchRules() const { return {gameMode_, opponentLevel_, scoreToWin}; }
    Statistics& statistics() { return *statistics_; }
    // The services the manager hands the scenes it changes to: its sound manager (none before
    // it wakes), a sound effect on it, and the themes and tiles' look.
    AudioManager* audio() const { return audio_; }
    void PlaySound(const engine::ClipRef& clip) const;
    const PlayerLook& look() const { return look_; }
    void SetButtonInteraction(engine::Button& button, bool setInteractable);
    void FadeToChangeScene(const std::string& nextScene);
    void ChangeSceneFromFade();
    // Whether the platform has every file the scene being faded to needs (a browser brings the
    // game scene's after the menu).
    bool NextSceneAssetsHere();
    void PressPlayButton();
    void PressHomeButton();
    // Where the build has a store listing (a phone's): the rate and more-apps links open it;
    // elsewhere they are not offered, and open nothing.
    bool HasStoreListing() const;
    void PressRate();
    void PressMoreGames();

    // The saved match: read once when the manager wakes (a damaged file is moved aside), kept
    // at every turn hand-over, draw and round end, and gone once its match is over or the
    // player gives it up.
    void SaveMatch(SavedMatch match);
    void ForgetMatch();
    // The keys of the preferences this game writes; others may go to keep the file under its cap.
    static bool OwnsPreference(const std::string& key);
    // The game scene that opens next continues the saved match, in its rules and look.
    void ContinueMatch();

    // A run that another copy (a browser's other tab) kept from saving takes the progress over
    // once that copy has gone: the stores are read again as it left them, this run saves from
    // now on, and the player is told. False when there is nothing to take over.
    bool TakeOverStorage();

    // The statistics window's progress files: the stores saved as one, and one picked loaded.
    ProgressTransfer& progress() { return progress_; }

    // The theme a select-or-buy may act on: a valid index that is not the current theme.
    Theme* SelectableTheme(int themeIndex);
    // A purchase: the theme becomes owned, the acquired-themes string is stored, and the price
    // is spent (AddDiamonds saves, which commits the string too).
    void BuyTheme(Theme& theme);
    // The purchase a player confirmed: made while the theme is still unowned and affordable
    // (true), else nothing changes (false).
    bool BuyConfirmed(int themeIndex);
    // The acquired-themes string: one "1" or "0" per theme, in theme order.
    std::string AcquiredThemesString() const;
    // The current theme; a plain default theme when the list is empty.
    const Theme& CurrentTheme() const;

private:
    // The device language's code, brought into the languages a player can have.
    Texts::LanguageCode DeviceLanguage() const;
    // Sets theme 0 alone acquired and returns the matching acquired-themes string.
    std::string ResetAcquiredThemes();
    void LoadAcquiredThemes();
    void LoadMatchChoices();
    // Every failed save of the run told, and the one that ends the failures.
    void WatchSaves(bool watch);
    void TellSaving(bool failing, int error);

    Theme noTheme_;
    PlayerLook look_{*this};
    AudioManager* audio_ = nullptr;
    std::optional<Statistics> statistics_;
    SaveWatch saveWatch_;
    bool firstLaunch_ = false;
    // The match file keeps an ended match the record could not save; it goes once that lands.
    bool endUncounted_ = false;
    ProgressTransfer progress_{*this};

    // Both read the stores again or settle a round with the manager's own state.
    friend class ProgressTransfer;
    friend class RoundCounting;
};
