#pragma once
// Facts about the device and the few services the operating system offers the game.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct PlatformFacts {
    std::string version = "1.0.0";
    std::string productName = "Dominoes";
    std::string packageId = "org.dominoes.game";
    float dpi = 160;
    std::string deviceLanguage = "English"; // an English language name, e.g. "Spanish"
    std::string dataDir;                    // where the preference store lives
    std::string assetsDir;                  // where pictures, fonts, sounds and texts live
    bool lastingStorage = true; // false: nothing saved outlives the run (a private browser tab)
    // The build has a page in an app store to rate it on and a listing of more apps there, as
    // the phone builds the game is made for have; the desktop and browser builds have none.
    bool storeListing = true;
    // Another copy of the game (a second tab of the same site) keeps the progress: this run
    // plays without saving.
    bool storageHeldElsewhere = false;
    bool inBrowser = false; // copies of the game are tabs, and an install is a web app's
    // The player can save the progress to a file and load it from one in the settings (a
    // browser's download and file picker); the desktop build does it from the command line.
    bool progressFiles = false;
};

// How the game can go onto the device's home screen, as the platform offers it now.
enum class InstallOffer {
    None,         // nothing to offer: a desktop program, or already installed
    Prompt,       // Install() has the browser ask the player
    Instructions, // the browser has no prompt of its own: the player is told how
};

// Something the platform has to tell the player: the text codes of a headline and of the
// line under it.
struct Notice {
    std::string headline;
    std::string detail;
    bool operator==(const Notice&) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;
    // The address goes to the system opener as one argument, never through a shell.
    virtual bool OpenLink(const std::string& url) = 0;
    virtual void KeepScreenAwake(bool awake) = 0;
    virtual void Log(std::string_view line) = 0;
    // May change while the game runs (a browser offers installing when it sees fit).
    virtual InstallOffer installOffer() const { return InstallOffer::None; }
    virtual void Install() {}
    // The player now has progress to lose: the platform is asked to keep it (a browser may
    // otherwise clear a site's storage after some days without a visit).
    virtual void ProtectStorage() {}
    // The language the game shows, as its two-letter code.
    virtual void ShowingLanguage(std::string_view /*code*/) {}
    // The copy that kept this run from saving has gone: true when what it saved is now in the
    // data folder for this run to read again and to save from then on.
    virtual bool TakeOverStorage() { return false; }
    // What the platform has to tell the player, oldest first; each is handed out once.
    virtual std::vector<Notice> TakeNotices() { return std::exchange(notices_, {}); }
    // Hands the player `bytes` as a file to keep, named `name` (a browser downloads it); false
    // where the platform has no way to.
    virtual bool OfferFile(const std::string& /*name*/, const std::string& /*bytes*/) {
        return false;
    }
    // Lets the player pick a file to open (a browser's file picker); false where it cannot. What
    // was picked comes from TakePickedFile, once: at most `maxBytes` and one byte more of it, so
    // that a larger file shows as larger.
    virtual bool PickFile(std::size_t /*maxBytes*/) { return false; }
    virtual std::optional<std::string> TakePickedFile() { return std::nullopt; }
    // Whether the files a scene needs are all there: a browser brings the game's art and music in
    // while the splash and the menu show, and a scene waits for its own.
    virtual bool SceneAssetsHere(const std::string& /*scene*/) const { return true; }
    void AddNotice(Notice notice) { notices_.push_back(std::move(notice)); }
    PlatformFacts facts;

protected:
    std::vector<Notice> notices_;
};

// A platform for tests and headless runs: records what was asked of it.
class RecordingPlatform : public Platform {
public:
    bool OpenLink(const std::string& url) override {
        openedLinks.push_back(url);
        return true;
    }
    void KeepScreenAwake(bool awake) override { screenAwake = awake; }
    void Log(std::string_view line) override;
    InstallOffer installOffer() const override { return offer; }
    void Install() override { ++installs; }
    void ProtectStorage() override { ++protectRequests; }
    void ShowingLanguage(std::string_view code) override { languagesShown.emplace_back(code); }
    bool TakeOverStorage() override;
    bool OfferFile(const std::string& name, const std::string& bytes) override {
        offeredFiles.emplace_back(name, bytes);
        return offersFiles;
    }
    bool PickFile(std::size_t maxBytes) override {
        pickLimits.push_back(maxBytes);
        return offersFiles;
    }
    std::optional<std::string> TakePickedFile() override;
    bool SceneAssetsHere(const std::string& scene) const override {
        return !scenesAwaitingAssets.contains(scene);
    }

    std::vector<std::string> openedLinks;
    std::vector<std::string> logLines;
    bool screenAwake = false;
    bool echoToStderr = false;
    InstallOffer offer = InstallOffer::None;
    int installs = 0;
    int protectRequests = 0;
    std::vector<std::string> languagesShown;
    // Called by the next TakeOverStorage, which then says true: it may write the folder the
    // way the other copy left it.
    std::function<void()> takeOver;
    bool offersFiles = false;
    std::vector<std::pair<std::string, std::string>> offeredFiles; // name, bytes
    std::vector<std::size_t> pickLimits;                           // of each PickFile
    std::deque<std::string> pickedFiles; // what TakePickedFile hands out next
    std::set<std::string> scenesAwaitingAssets;
};

} // namespace engine
