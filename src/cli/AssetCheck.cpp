#include "cli/AssetCheck.h"
#include "platform/SvgSize.h"
#include <cstdint>
#include <fstream>

namespace cli {

namespace {

constexpr size_t kHeadBytes = 4096;

// A BMP's signature and a header with a size: enough to tell a picture from a stray file.
bool ReadableBmp(const std::string& bytes) {
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0) {
        return false;
    }
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 4; i-- > 0;) {
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return static_cast<int32_t>(v);
    };
    return word(18) > 0 && word(22) != 0; // a negative height is a top-down picture
}

std::string CheckPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "missing picture: " + path;
    }
    // The size sits in the first bytes of either format; reading whole files held start-up.
    std::string head(kHeadBytes, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    if (path.ends_with(".bmp")) {
        return ReadableBmp(head) ? "" : "damaged picture (not a readable BMP): " + path;
    }
    const auto size = platform::SvgPictureSize(head);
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
