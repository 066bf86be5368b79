#pragma once
// The operating system's services through SDL: links, screen saver, log, locale, data folder.
#include "engine/Platform.h"
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Only web and mail addresses leave the game; anything else (file:, javascript:, ...) is refused.
bool IsOpenableLink(std::string_view url);

// "es" -> "Spanish"; codes the game has no texts for -> "English".
std::string LanguageNameForCode(std::string_view code);
// A locale tag as SDL or the environment gives it ("pt_BR.UTF-8", "ru-RU") -> English name.
std::string LanguageFromLocaleTag(std::string_view tag);
// SDL's preferred locales first, then LC_ALL, LC_MESSAGES, LANG.
std::string DeviceLanguage();
// The per-user data folder (on Linux $XDG_DATA_HOME/dominoes/dominoes, or under
// $HOME/.local/share when XDG_DATA_HOME is unset, empty or relative, and nothing is made;
// elsewhere the one SDL suggests, and makes); empty when there is none. `note`, when given, is
// set to a log line when XDG_DATA_HOME was passed over.
std::string DefaultDataDir(std::string* note = nullptr);
// Screen density of the first display; 160 when unknown (no video, or the driver cannot tell).
float DisplayDpi();
// Whether this build is listed in an app store: the desktop and browser builds are not.
bool HasStoreListing();

class SdlPlatform : public engine::Platform {
public:
    // Headless runs check and log links but do not launch a browser.
    explicit SdlPlatform(bool launchLinks, bool echoToStderr = true)
        : launchLinks_(launchLinks), echo_(echoToStderr) {}
    bool OpenLink(const std::string& url) override;
    void KeepScreenAwake(bool awake) override;
    void Log(std::string_view line) override;
    // In a browser, the page does these; a desktop program has none of them.
    engine::InstallOffer installOffer() const override;
    void Install() override;
    void ProtectStorage() override;
    void ShowingLanguage(std::string_view code) override;
    bool TakeOverStorage() override;
    std::vector<engine::Notice> TakeNotices() override;
#if defined(__EMSCRIPTEN__)
    bool OfferFile(const std::string& name, const std::string& bytes) override;
    bool PickFile(std::size_t maxBytes) override;
    std::optional<std::string> TakePickedFile() override;
    bool SceneAssetsHere(const std::string& scene) const override;
#endif

    bool ScreenAwake() const {
        return awake_;
    }
    // The last lines logged, oldest first.
    const std::deque<std::string>& RecentLines() const {
        return recent_;
    }

private:
    static constexpr size_t kRecentLines = 64;
    bool launchLinks_;
    bool echo_;
    bool awake_ = false;
    std::deque<std::string> recent_;
};

} // namespace platform
