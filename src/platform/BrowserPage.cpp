/*
 * Turns the game's C++ calls into calls on the page's JavaScript, and the page's plain C answers
 * back into C++ values. Numbers become bools or enum values, and strings arrive as malloc'd memory
 * that is copied and then freed here. Nothing is cached on this side, so each question asks the
 * page afresh. A file pick spans two calls: one starts it, and a later one collects the bytes.
 */
#include "platform/BrowserPage.h"
#include <cstdlib>
#include <emscripten/html5.h>
#include <memory>

// Written in the page's JavaScript (web/library.js). Strings come back allocated with malloc.
extern "C" {
char* dominoes_page_address_options();
int dominoes_page_storage_state();
int dominoes_page_install_offer();
void dominoes_page_install();
void dominoes_page_protect_storage();
void dominoes_page_showing_language(const char* code);
int dominoes_page_take_over_storage();
int dominoes_page_offer_file(const char* name, const char* bytes, size_t length);
int dominoes_page_pick_file(size_t maxBytes);
char* dominoes_page_take_picked_file(size_t* length);
int dominoes_page_scene_assets_here(const char* scene);
int dominoes_page_file_here(const char* path);
char* dominoes_page_next_notice();
void dominoes_page_set_audible(int audible);
void dominoes_page_show_pixels(const void* pixels, int width, int height, int x, int y, int w,
                               int h);
void dominoes_page_keep_canvas_between_frames();
int dominoes_page_hidden();
void dominoes_page_keep_canvas_handlers(int keep);
}

namespace platform::page {
namespace {

// What the page handed over, as a string; empty for none.
std::string Taken(char* text) {
    // Owns the page's buffer from here on, so it is freed on return, after the result has been
    // copied out. A null pointer is never passed to free.
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text != nullptr ? std::string(text) : std::string();
}

// A newline ends a line rather than separating two: "a\nb\n" gives "a" and "b" with no empty
// third, while "a\n\nb" keeps the empty middle one. Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The page's storage, as dominoes_page_storage_state says it.
constexpr int kStorageLasting = 1;
constexpr int kStorageHeldElsewhere = 2;

} // namespace

std::vector<std::string> AddressOptions() {
    return Lines(Taken(dominoes_page_address_options()));
}

bool KeepsStorage() {
    const int state = dominoes_page_storage_state();
    // Storage held by another tab still counts as kept; StorageHeldElsewhere tells the two states
    // apart.
    return state == kStorageLasting || state == kStorageHeldElsewhere;
}

bool StorageHeldElsewhere() {
    return dominoes_page_storage_state() == kStorageHeldElsewhere;
}

engine::InstallOffer InstallOffer() {
    switch (dominoes_page_install_offer()) {
    case 1:
        return engine::InstallOffer::Prompt;
    case 2:
        return engine::InstallOffer::Instructions;
    // Any number other than 1 or 2 counts as no offer.
    default:
        return engine::InstallOffer::None;
    }
}

void Install() {
    dominoes_page_install();
}

void ProtectStorage() {
    dominoes_page_protect_storage();
}

void ShowingLanguage(const std::string& code) {
    dominoes_page_showing_language(code.c_str());
}

bool TakeOverStorage() {
    return dominoes_page_take_over_storage() != 0;
}

bool OfferFile(const std::string& name, const std::string& bytes) {
    // The contents go with their length, so zero bytes in them survive; the name ends at its first
    // zero.
    return dominoes_page_offer_file(name.c_str(), bytes.data(), bytes.size()) != 0;
}

bool PickFile(std::size_t maxBytes) {
    return dominoes_page_pick_file(maxBytes) != 0;
}

std::optional<std::string> TakePickedFile() {
    size_t length = 0;
    char* bytes = dominoes_page_take_picked_file(&length);
    // Null means there is nothing to take. An empty file with a non-null buffer gives an empty
    // string instead, so callers can tell the two apart.
    if (bytes == nullptr) {
        return std::nullopt;
    }
    const std::unique_ptr<char, decltype(&std::free)> owned(bytes, &std::free);
    return std::string(bytes, length);
}

bool SceneAssetsHere(const std::string& scene) {
    return dominoes_page_scene_assets_here(scene.c_str()) != 0;
}

bool FileHere(const std::string& path) {
    return dominoes_page_file_here(path.c_str()) != 0;
}

std::vector<engine::Notice> TakeNotices() {
    std::vector<engine::Notice> notices;
    // Each call takes one more notice until the page answers with null or empty text.
    for (std::string next; !(next = Taken(dominoes_page_next_notice())).empty();) {
        const size_t cut = next.find('\n');
        notices.push_back(
            {next.substr(0, cut), cut == std::string::npos ? "" : next.substr(cut + 1)});
    }
    return notices;
}

void SetAudible(bool audible) {
    dominoes_page_set_audible(audible ? 1 : 0);
}

void ShowPixels(const void* pixels, int width, int height, int x, int y, int w, int h) {
    dominoes_page_show_pixels(pixels, width, height, x, y, w, h);
}

void KeepCanvasBetweenFrames() {
    dominoes_page_keep_canvas_between_frames();
}

bool Hidden() {
    return dominoes_page_hidden() != 0;
}

double DevicePixelRatio() {
    return emscripten_get_device_pixel_ratio();
}

CanvasHandlersKept::CanvasHandlersKept() {
    dominoes_page_keep_canvas_handlers(1);
}

CanvasHandlersKept::~CanvasHandlersKept() {
    dominoes_page_keep_canvas_handlers(0);
}

} // namespace platform::page
