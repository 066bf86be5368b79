#include "cli/AssetCheck.h"
#include "platform/SvgSize.h"
#include <cstdint>
#include <fstream>
#include <sstream>

namespace cli {

namespace {

// A PNG's signature and a header with a size: enough to tell a picture from a stray file.
bool ReadablePng(const std::string& bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 ||
        bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) {
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return v;
    };
    return word(16) > 0 && word(20) > 0;
}

std::string CheckPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "missing picture: " + path;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (path.ends_with(".png")) {
        return ReadablePng(text.str()) ? "" : "damaged picture (not a readable PNG): " + path;
    }
    const auto size = platform::SvgPictureSize(text.str());
    if (!size || size->x <= 0 || size->y <= 0) {
        return "damaged picture (no readable SVG size): " + path;
    }
    return {};
}

} // namespace

std::string CheckPictures(const std::string& assetsDir, const std::vector<std::string>& pictures) {
    for (const std::string& name : pictures) {
        const bool inSvg = name.find('/') == std::string::npos;
        if (std::string bad = CheckPicture(assetsDir + (inSvg ? "/svg/" : "/") + name);
            !bad.empty()) {
            return bad;
        }
    }
    return {};
}

} // namespace cli
