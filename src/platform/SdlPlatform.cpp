/*
 * Answers what the game asks of the system it runs on (language, data folder, screen density,
 * links) and carries out requests such as keeping the screen awake. The free functions make the
 * decisions from SDL and the environment, each with a fallback when nothing usable is found;
 * OpenLink puts an address through IsOpenableLink before anything is launched. Log lines gather in
 * a bounded history. In a browser build the install, storage, file and notice calls go on to the
 * page; elsewhere those defined here do nothing or give a neutral answer.
 */
#include "platform/SdlPlatform.h"
#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>
#if defined(__EMSCRIPTEN__)
#include "platform/BrowserPage.h"
#endif

namespace platform {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 0x7F become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// "/a/b//" -> "/a/b"; "/" -> "" (so a name can follow it).
std::string WithoutTrailingSlash(std::string dir) {
    while (!dir.empty() && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

} // namespace

// An allowlist: only http, https and mailto pass, in any letter case, and something must follow
// the prefix.
bool IsOpenableLink(std::string_view url) {
    // Control characters and spaces have no place in an address and could confuse an opener.
    if (std::any_of(url.begin(), url.end(),
                    [](unsigned char c) { return c <= 0x20 || c == 0x7F; })) {
        return false;
    }
    const std::string lower = Lower(url.substr(0, 8));
    const bool web = (lower.starts_with("http://") && url.size() > 7) ||
                     (lower.starts_with("https://") && url.size() > 8);
    const bool mail = lower.starts_with("mailto:") && url.size() > 7;
    return web || mail;
}

// The whole code must match, so a tag with a region, such as "pt_BR", has to be cut first or it
// falls through to English.
std::string LanguageNameForCode(std::string_view code) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"en", "English"},    {"es", "Spanish"}, {"fr", "French"},  {"pt", "Portuguese"},
        {"it", "Italian"},    {"de", "German"},  {"ru", "Russian"}, {"id", "Indonesian"},
        {"in", "Indonesian"}, // the code older systems still report for Indonesian
    };
    const std::string lower = Lower(code);
    for (const auto& [c, name] : kNames) {
        if (lower == c) {
            return std::string(name);
        }
    }
    return "English";
}

std::string LanguageFromLocaleTag(std::string_view tag) {
    // "pt_BR.UTF-8" is cut at index 2, giving "pt" and so Portuguese. With no separator, end is
    // npos and substr keeps the whole tag.
    const size_t end = tag.find_first_of("_-.@");
    return LanguageNameForCode(tag.substr(0, end));
}

std::string DeviceLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Only the first preference counts, even when it is a language without an entry in the
        // table. The code is copied because the next line frees the list.
        std::string code = locales[0].language ? locales[0].language : "";
        SDL_free(locales);
        if (!code.empty()) {
            return LanguageNameForCode(code);
        }
    }
    // The first variable that is not empty decides: LC_ALL=C with LANG=de_DE gives English.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) {
            return LanguageFromLocaleTag(value);
        }
    }
    return "English";
}

// Returns an empty string when no directory can be found. The note is written only when
// XDG_DATA_HOME is set but passed over in favour of HOME; otherwise it is left untouched.
std::string DefaultDataDir(std::string* note) {
#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    // The base-directory convention: XDG_DATA_HOME counts only as an absolute path; otherwise
    // (unset, empty, relative) the data lives under $HOME/.local/share.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    if (xdg != nullptr && xdg[0] == '/') {
        base = WithoutTrailingSlash(xdg);
    } else if (home != nullptr && home[0] == '/') {
        base = WithoutTrailingSlash(home) + "/.local/share";
        if (xdg != nullptr && note != nullptr) {
            *note = std::string("preferences: XDG_DATA_HOME ") +
                    (xdg[0] == '\0' ? "is empty"
                                    : "is not an absolute path ('" + std::string(xdg) + "')") +
                    ", so it is ignored and " + base + " is used";
        }
    } else {
        return {};
    }
    return base + "/dominoes/dominoes";
#else
    (void)note;
    // SDL allocates this string, so it is copied and released with SDL_free.
    char* path = SDL_GetPrefPath("dominoes", "dominoes");
    if (!path) {
        return {};
    }
    std::string dir = path;
    SDL_free(path);
    // A bare "/" is kept, since stripping it would leave the empty string that means failure here.
    return dir == "/" ? dir : WithoutTrailingSlash(dir);
#endif
}

float DisplayDpi() {
    float dpi = 0;
    // Asks for the diagonal density of display 0; 160 stands in when video is not started, the
    // query fails or the value is not positive.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 &&
        dpi > 0) {
        return dpi;
    }
    return 160;
}

bool HasStoreListing() {
    // Both builds this layer makes are installed from a folder or served as a page; a phone
    // build, installed from its store, would say so here.
    return false;
}

bool SdlPlatform::OpenLink(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log("refused to open link: " + url);
        return false;
    }
    // Comes after the address check, so a run that launches nothing still refuses the same links.
    // The caller is told true, as if the link had opened.
    if (!launchLinks_) {
        Log("link (not opened, no window): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log("cannot open link: " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void SdlPlatform::KeepScreenAwake(bool awake) {
    awake_ = awake;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlPlatform::Log(std::string_view line) {
    if (echo_) {
        // A string_view need not end in a null, so the length is passed along with the pointer.
        std::fprintf(stderr, "[dominoes] %.*s\n", int(line.size()), line.data());
    }
    recent_.emplace_back(line);
    // Each call adds one line, so dropping one oldest line is enough to hold the limit. Lines are
    // kept whether or not they are echoed.
    if (recent_.size() > kRecentLines) {
        recent_.pop_front();
    }
}

#if defined(__EMSCRIPTEN__)

engine::InstallOffer SdlPlatform::installOffer() const {
    return page::InstallOffer();
}

void SdlPlatform::Install() {
    page::Install();
}

void SdlPlatform::ProtectStorage() {
    page::ProtectStorage();
}

void SdlPlatform::ShowingLanguage(std::string_view code) {
    page::ShowingLanguage(std::string(code));
}

bool SdlPlatform::TakeOverStorage() {
    return page::TakeOverStorage();
}

bool SdlPlatform::OfferFile(const std::string& name, const std::string& bytes) {
    return page::OfferFile(name, bytes);
}

bool SdlPlatform::PickFile(std::size_t maxBytes) {
    return page::PickFile(maxBytes);
}

std::optional<std::string> SdlPlatform::TakePickedFile() {
    return page::TakePickedFile();
}

bool SdlPlatform::SceneAssetsHere(const std::string& scene) const {
    return page::SceneAssetsHere(scene);
}

std::vector<engine::Notice> SdlPlatform::TakeNotices() {
    // The base class's notices come first, followed by the page's.
    std::vector<engine::Notice> all = Platform::TakeNotices();
    for (engine::Notice& n : page::TakeNotices()) {
        all.push_back(std::move(n));
    }
    return all;
}

#else

engine::InstallOffer SdlPlatform::installOffer() const {
    return engine::InstallOffer::None;
}

void SdlPlatform::Install() {}

void SdlPlatform::ProtectStorage() {}

void SdlPlatform::ShowingLanguage(std::string_view /*code*/) {}

bool SdlPlatform::TakeOverStorage() {
    return false;
}

std::vector<engine::Notice> SdlPlatform::TakeNotices() {
    return Platform::TakeNotices();
}

#endif

} // namespace platform
