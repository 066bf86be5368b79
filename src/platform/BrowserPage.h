#pragma once
// The page around the game in a browser build (web/page.js and web/library.js): what it knows
// of the browser and what it does for the game. Only the browser build has these.
#include "engine/Platform.h"
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform::page {

// The game options in the page's address, one argument each ("--seed=7").
std::vector<std::string> AddressOptions();
// Whether what the game saves outlives this visit (IndexedDB was there and read in).
bool KeepsStorage();
// Whether another tab of the game on this site keeps the progress.
bool StorageHeldElsewhere();
engine::InstallOffer InstallOffer();
void Install();
void ProtectStorage();
void ShowingLanguage(const std::string& code);
bool TakeOverStorage();
// A file for the player to keep (downloaded as `name`); false when the page cannot offer it.
bool OfferFile(const std::string& name, const std::string& bytes);
// The browser's file picker; what is picked (at most `maxBytes` and one byte more) comes from
// TakePickedFile in a later frame.
bool PickFile(std::size_t maxBytes);
std::optional<std::string> TakePickedFile();
// Whether the page has brought in every file the scene needs (it downloads the game's art and
// music while the splash and the menu show).
bool SceneAssetsHere(const std::string& scene);
// Whether an asset file is whole yet (false while the later download still brings it).
bool FileHere(const std::string& path);
std::vector<engine::Notice> TakeNotices();
// Whether anything can be heard: the page lets the browser's audio rest while nothing can.
void SetAudible(bool audible);
// Copies a box of 32-bit pixels (SDL's ABGR8888, bytes R, G, B, A) of a picture the canvas's
// size to the canvas.
void ShowPixels(const void* pixels, int width, int height, int x, int y, int w, int h);
// Asks for WebGL contexts that keep their pixels between frames.
void KeepCanvasBetweenFrames();
// Whether the page is hidden (a background tab): it steps nothing then.
bool Hidden();
// Canvas pixels to a CSS pixel.
double DevicePixelRatio();

// For as long as it lives, letting a GL context go leaves the canvas's event handlers alone.
class CanvasHandlersKept {
public:
    CanvasHandlersKept();
    ~CanvasHandlersKept();
    CanvasHandlersKept(const CanvasHandlersKept&) = delete;
    CanvasHandlersKept& operator=(const CanvasHandlersKept&) = delete;
};

} // namespace platform::page
