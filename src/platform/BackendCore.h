#pragma once
// What both backends share: the platform services, the fonts, text measurement and
// offscreen screenshots.
#include "platform/Fonts.h"
#include "platform/MakeBackend.h"
#include "platform/Offscreen.h"
#include "platform/SdlPlatform.h"
#include "platform/TextLayout.h"
#include <memory>

namespace platform {

class BackendCore {
public:
    // `windowed` decides whether links really open and whether the display's density is asked.
    static std::unique_ptr<BackendCore> Create(const BackendOptions& options, bool windowed,
                                               std::string* error);

    SdlPlatform& System() { return platform_; }
    FontLibrary& Fonts() { return *fonts_; }
    SdlTextMeasurer& Text() { return *measurer_; }
    LogFn Logger() {
        return [this](std::string_view line) {
            platform_.Log(line);
        };
    }
    const std::string& AssetsDir() const { return platform_.facts.assetsDir; }
    bool SaveScreenshot(const engine::DrawList& list, int width, int height,
                        const std::string& path);

private:
    explicit BackendCore(bool windowed) : platform_(windowed) {}

    SdlPlatform platform_; // first: everything below logs through it
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    std::unique_ptr<OffscreenCanvas> canvas_; // made on the first screenshot
};

} // namespace platform
