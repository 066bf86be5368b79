#pragma once
// The picture size of an SVG document in its own units, read from the root element's viewBox
// (or width/height when it has none). Nine-slice borders and rasterising sizes are in these units.
#include "engine/Math.h"
#include <optional>
#include <string_view>

namespace platform {

std::optional<engine::Vec2> SvgPictureSize(std::string_view document);

} // namespace platform
