#pragma once
// Facts about the device and the few services the operating system offers the game.
#include <functional>
#include <string>
#include <string_view>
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
};

class Platform {
public:
    virtual ~Platform() = default;
    // The address goes to the system opener as one argument, never through a shell.
    virtual bool OpenLink(const std::string& url) = 0;
    virtual void KeepScreenAwake(bool awake) = 0;
    virtual void Log(std::string_view line) = 0;
    PlatformFacts facts;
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
    std::vector<std::string> openedLinks;
    std::vector<std::string> logLines;
    bool screenAwake = false;
    bool echoToStderr = false;
};

} // namespace engine
