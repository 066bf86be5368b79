/*
 * Builds the services a backend stands on in the order they need each other: the platform's facts,
 * then the font files, the opened fonts and the text measurer. A bad size or a font failure
 * returns null, and a partly built core is freed with its pointer. Screenshots share one canvas,
 * which is kept after its first use.
 */
#include "platform/BackendCore.h"

namespace platform {

std::unique_ptr<BackendCore> BackendCore::Create(const BackendOptions& options, bool windowed,
                                                 std::string* error) {
    if (options.width <= 0 || options.height <= 0) {
        if (error) {
            *error = "bad screen size " + std::to_string(options.width) + "x" +
                     std::to_string(options.height);
        }
        return nullptr;
    }
    std::unique_ptr<BackendCore> core(new BackendCore(windowed));
    engine::PlatformFacts& facts = core->platform_.facts;
    facts.assetsDir = options.assetsDir;
    std::string note;
    facts.dataDir = options.dataDir.empty() ? DefaultDataDir(&note) : options.dataDir;
    // The platform's log takes the note, so it can be passed on only after the core is made.
    if (!note.empty()) {
        core->platform_.Log(note);
    }
    facts.deviceLanguage = options.language.empty() ? DeviceLanguage() : options.language;
    // Without a window the density is fixed, so it does not vary with the machine's display.
    facts.dpi = windowed ? DisplayDpi() : 160;
    facts.storeListing = HasStoreListing();
    auto files = FindFontFiles(options.assetsDir, error);
    if (!files) {
        return nullptr;
    }
    core->fonts_ = FontLibrary::Open(*files, error);
    if (!core->fonts_) {
        return nullptr;
    }
    core->measurer_ = std::make_unique<SdlTextMeasurer>(*core->fonts_);
    return core;
}

bool BackendCore::SaveScreenshot(const engine::DrawList& list, int width, int height,
                                 const std::string& path) {
    if (!canvas_) {
        canvas_ = std::make_unique<OffscreenCanvas>(*fonts_, AssetsDir(), Logger());
    }
    return canvas_->SavePng(list, width, height, path);
}

} // namespace platform
