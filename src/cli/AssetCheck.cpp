#include "cli/AssetCheck.h"
#include "platform/SvgSize.h"
#include <fstream>
#include <sstream>

namespace cli {

std::string CheckPictures(const std::string& assetsDir, const std::vector<std::string>& pictures) {
    for (const std::string& name : pictures) {
        const std::string path = assetsDir + "/svg/" + name;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return "missing picture: " + path;
        }
        std::stringstream text;
        text << in.rdbuf();
        const auto size = platform::SvgPictureSize(text.str());
        if (!size || size->x <= 0 || size->y <= 0) {
            return "damaged picture (no readable SVG size): " + path;
        }
    }
    return {};
}

} // namespace cli
