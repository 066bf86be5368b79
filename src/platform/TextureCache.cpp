#include "platform/TextureCache.h"
#include "platform/QuadMath.h"
#include "platform/SvgSize.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SDL_RWops* ReadFrom(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
}

template <class Map> void DropUnused(Map& map, long frame, long maxAge) {
    for (auto it = map.begin(); it != map.end();) {
        it = frame - it->second.lastUsed > maxAge ? map.erase(it) : std::next(it);
    }
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, FontLibrary& fonts, std::string assetsDir,
                           LogFn log)
    : renderer_(renderer), fonts_(&fonts), assetsDir_(std::move(assetsDir)), log_(std::move(log)) {}

std::string TextureCache::Resolve(const std::string& source) const {
    if (source.starts_with('/') || assetsDir_.empty()) {
        return source;
    }
    return assetsDir_ + "/" + source;
}

SDL_Texture* TextureCache::MakeTexture(SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}

TextureCache::Source& TextureCache::SourceFor(const std::string& source) {
    if (auto it = images_.find(source); it != images_.end()) {
        return it->second;
    }
    Source& src = images_[source];
    const std::string path = Resolve(source);
    src.svg = EndsWithSvg(path);
    src.bytes = ReadFile(path);
    if (src.bytes.empty()) {
        src.missing = true;
        log_("missing image: " + path);
        return src;
    }
    if (src.svg) {
        auto units = SvgPictureSize(src.bytes);
        src.missing = !units;
        src.units = units.value_or(engine::Vec2{});
    } else {
        src.missing = !Rasterise(src, 0);
    }
    if (src.missing) {
        log_("cannot read image: " + path);
    }
    return src;
}

bool TextureCache::Rasterise(Source& src, int bucket) {
    SDL_RWops* rw = ReadFrom(src.bytes);
    SDL_Surface* surface = nullptr;
    if (src.svg) {
        const float s = BucketScale(bucket);
        const int w = std::max(1, int(std::ceil(src.units.x * s)));
        const int h = std::max(1, int(std::ceil(src.units.y * s)));
        surface = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load_RW(rw, 1);
    }
    if (!surface) {
        return false;
    }
    if (!src.svg) {
        src.units = {float(surface->w), float(surface->h)};
    }
    SdlPtr<SDL_Texture> tex(MakeTexture(surface));
    SDL_FreeSurface(surface);
    if (!tex) {
        return false;
    }
    src.sizes[bucket] = Entry{std::move(tex), src.units, frame_};
    return true;
}

const Picture* TextureCache::Use(Entry& e) {
    e.lastUsed = frame_;
    out_ = Picture{e.texture.get(), e.units};
    return &out_;
}

engine::Vec2 TextureCache::ImageUnits(const std::string& source) {
    const Source& src = SourceFor(source);
    return src.missing ? engine::Vec2{} : src.units;
}

const Picture* TextureCache::Image(const std::string& source, float scale) {
    Source& src = SourceFor(source);
    if (src.missing) {
        return nullptr;
    }
    if (!src.svg) {
        if (src.sizes.empty() && !Rasterise(src, 0)) {
            return nullptr;
        }
        return Use(src.sizes.begin()->second);
    }
    int bucket = ScaleBucket(scale);
    const float largest = std::max(src.units.x, src.units.y);
    while (bucket > -40 && largest * BucketScale(bucket) > kMaxTexturePixels) {
        --bucket;
    }
    auto it = src.sizes.lower_bound(bucket);
    if (it != src.sizes.end() && it->first <= bucket + kReuseSteps) {
        return Use(it->second);
    }
    if (!Rasterise(src, bucket)) {
        return nullptr;
    }
    return Use(src.sizes[bucket]);
}

const Picture* TextureCache::Emoji(const std::string& utf8) {
    if (auto it = emoji_.find(utf8); it != emoji_.end()) {
        return Use(it->second);
    }
    if (missingEmoji_.contains(utf8)) {
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (!utf8.empty()) {
        surface = TTF_RenderUTF8_Blended(fonts_->Get(Face::Emoji, FontLibrary::kEmojiPixels),
                                         utf8.c_str(), SDL_Color{255, 255, 255, 255});
    }
    SdlPtr<SDL_Texture> tex(surface ? MakeTexture(surface) : nullptr);
    const engine::Vec2 units =
        surface ? engine::Vec2{float(surface->w), float(surface->h)} : engine::Vec2{};
    SDL_FreeSurface(surface);
    if (!tex) {
        missingEmoji_.insert(utf8);
        log_("cannot draw emoji: " + utf8);
        return nullptr;
    }
    return Use(emoji_[utf8] = Entry{std::move(tex), units, frame_});
}

const Picture* TextureCache::TextLine(const std::string& line, Face face, int pixels) {
    if (line.empty()) {
        return nullptr;
    }
    std::string key = line;
    key.push_back('\0');
    key += std::to_string(int(face)) + "|" + std::to_string(pixels);
    if (auto it = text_.find(key); it != text_.end()) {
        return Use(it->second);
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(fonts_->Get(face, pixels), line.c_str(),
                                                  SDL_Color{255, 255, 255, 255});
    if (!surface) {
        return nullptr;
    }
    SdlPtr<SDL_Texture> tex(MakeTexture(surface));
    const engine::Vec2 units{float(surface->w), float(surface->h)};
    SDL_FreeSurface(surface);
    if (!tex) {
        return nullptr;
    }
    return Use(text_[key] = Entry{std::move(tex), units, frame_});
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) {
        return;
    }
    for (auto& [name, src] : images_) {
        DropUnused(src.sizes, frame_, kEvictAfterFrames);
    }
    DropUnused(emoji_, frame_, kEvictAfterFrames);
    DropUnused(text_, frame_, kEvictAfterFrames);
}

void TextureCache::Clear() {
    images_.clear();
    emoji_.clear();
    text_.clear();
    missingEmoji_.clear();
}

} // namespace platform
