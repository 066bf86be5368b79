/*
 * Finds out how large an SVG picture is by scanning its text, without a full XML parse.
 * SvgPictureSize cuts out the root's start tag, Attribute pulls quoted values from it, and
 * ViewBoxSize or Length turns those into numbers. A step gives nullopt for input it cannot use, so
 * a bad viewBox still leaves width and height to be tried.
 */
#include "platform/SvgSize.h"
#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// The value of attribute `name` inside the tag text, if present.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // A match counts only after whitespace, so asking for "width" passes over "stroke-width".
        const bool wordStart = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t i = pos + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) {
            ++i;
        }
        if (wordStart && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) {
                ++i;
            }
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const size_t close = tag.find(tag[i], i + 1);
                if (close != std::string_view::npos) {
                    return std::string(tag.substr(i + 1, close - i - 1));
                }
            }
            return std::nullopt;
        }
        pos += name.size();
    }
    return std::nullopt;
}

// A plain length ("100", "100px"); relative units such as "%" or "em" do not give a size.
std::optional<float> Length(const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    const std::string unit(end);
    // Written as !(v > 0) so that NaN is refused along with zero and negatives; "50%" fails on its
    // unit.
    if (end == text.c_str() || !(v > 0) || !(unit.empty() || unit == "px")) {
        return std::nullopt;
    }
    return v;
}

std::optional<engine::Vec2> ViewBoxSize(const std::string& text) {
    float v[4];
    const char* p = text.c_str();
    // Commas and whitespace both separate the numbers: "0 0 24,16" fills v with 0, 0, 24 and 16
    // and gives 24 by 16. The origin is read but not returned.
    for (float& f : v) {
        while (*p == ',' || std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        }
        char* end = nullptr;
        f = std::strtof(p, &end);
        if (end == p) {
            return std::nullopt;
        }
        p = end;
    }
    if (!(v[2] > 0 && v[3] > 0)) {
        return std::nullopt;
    }
    return engine::Vec2{v[2], v[3]};
}

} // namespace

std::optional<engine::Vec2> SvgPictureSize(std::string_view document) {
    size_t open = document.find("<svg");
    // Passes over longer tag names that merely begin with "svg": the name must be followed by
    // whitespace.
    while (open != std::string_view::npos && open + 4 < document.size() &&
           !std::isspace(static_cast<unsigned char>(document[open + 4]))) {
        open = document.find("<svg", open + 4);
    }
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    // Without a '>' the tag is taken to run to the document's end.
    const size_t close = document.find('>', open);
    const std::string_view tag = document.substr(
        open, close == std::string_view::npos ? std::string_view::npos : close - open);
    if (auto box = Attribute(tag, "viewBox")) {
        if (auto size = ViewBoxSize(*box)) {
            return size;
        }
    }
    auto w = Attribute(tag, "width");
    auto h = Attribute(tag, "height");
    if (w && h) {
        auto wv = Length(*w), hv = Length(*h);
        if (wv && hv) {
            return engine::Vec2{*wv, *hv};
        }
    }
    return std::nullopt;
}

} // namespace platform
