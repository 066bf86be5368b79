/*
 * Turns image files, emoji and lines of text into SDL textures and keeps them within a byte
 * budget. Image, Emoji and TextLine look a picture up, make it when absent and return a Picture;
 * SVGs go through scale steps first and get a texture of the exact size once that size has held
 * for some frames. The frame counter ties it together: Use stamps entries with it, and eviction
 * goes by those stamps. EndFrame must therefore run once after each frame, as it advances the
 * counter and drops what is out of date.
 */
#include "platform/TextureCache.h"
#include "platform/QuadMath.h"
#include "platform/SvgSize.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <utility>
#include <vector>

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

// The whole file, in a string no larger than it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    // An empty file gives the same empty string as one that cannot be opened, and SourceFor treats
    // both as missing.
    if (size <= 0) {
        return {};
    }
    std::string bytes(size_t(size), '\0');
    in.seekg(0);
    in.read(bytes.data(), size);
    // Cuts the string to what was really read, should the read come up short.
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

// The stream reads straight from `bytes` without a copy, so the string must outlive it.
SDL_RWops* ReadFrom(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
}

SDL_Surface* RasteriseSvg(const std::string& bytes, int w, int h) {
    SDL_RWops* rw = ReadFrom(bytes);
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    // The sized SVG loader leaves the stream open, unlike IMG_Load_RW when told to free its
    // source.
    SDL_RWclose(rw);
    return surface;
}

// Whether every texel is opaque, and how far from the centre the visible ones reach.
struct Ink {
    bool opaque = true;
    float radius = 0;
};

Ink InkOf(SDL_Surface* surface) {
    const float cx = float(surface->w) / 2, cy = float(surface->h) / 2;
    const Uint32 alpha = surface->format->Amask;
    if (alpha == 0) {
        return {true, std::hypot(cx, cy)};
    }
    // The loop below reads each texel as one Uint32, so it needs four-byte texels and locked
    // pixels.
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) {
        return {false, 0};
    }
    Ink ink;
    float farthest = -1; // squared, from the centre to a visible texel's middle
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        const float dy = float(y) + 0.5f - cy;
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 a = row[x] & alpha;
            ink.opaque = ink.opaque && a == alpha;
            if (a != 0) {
                const float dx = float(x) + 0.5f - cx;
                farthest = std::max(farthest, dx * dx + dy * dy);
            }
        }
    }
    SDL_UnlockSurface(surface);
    // Half a texel's diagonal out to its far corner.
    ink.radius = farthest < 0 ? 0 : std::sqrt(farthest) + 0.71f;
    return ink;
}

std::pair<int, int> TexelsOf(SDL_Texture* texture) {
    std::pair<int, int> size{0, 0};
    SDL_QueryTexture(texture, nullptr, nullptr, &size.first, &size.second);
    return size;
}

// Erases the entries `drop` picks and takes their bytes off `total`.
template <class Map, class Pred> void DropIf(Map& map, size_t& total, Pred drop) {
    for (auto it = map.begin(); it != map.end();) {
        if (drop(it->second)) {
            total -= it->second.bytes;
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

// Marks an entry for DropIf.
constexpr long kDropNow = std::numeric_limits<long>::min();

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, FontLibrary& fonts, std::string assetsDir,
                           LogFn log)
    : renderer_(renderer), fonts_(&fonts), assetsDir_(std::move(assetsDir)), log_(std::move(log)),
      emojiAtlas_(renderer) {}

std::string TextureCache::Resolve(const std::string& source) const {
    if (source.starts_with('/') || assetsDir_.empty()) {
        return source;
    }
    return assetsDir_ + "/" + source;
}

// The surface stays the caller's to free, whether or not a texture comes back.
SDL_Texture* TextureCache::MakeTexture(SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}

// The entry is stored before the file is read, so a failure is remembered as well: it is logged
// once, and the file is not tried again until Clear.
TextureCache::Source& TextureCache::SourceFor(const std::string& source) {
    if (auto it = images_.find(source); it != images_.end()) {
        return it->second;
    }
    Source& src = images_[source];
    src.path = Resolve(source);
    const std::string& path = src.path;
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
        // A bitmap's size is known only from decoding it, so its texture is made right here; an
        // SVG needs only its text at this point.
        src.missing = !Rasterise(src, 0);
    }
    if (src.missing) {
        log_("cannot read image: " + path);
    }
    return src;
}

// SVG text is kept to rasterise other sizes; other files are decoded once a texture is gone
// and read again for that, rather than held in memory twice.
bool TextureCache::Rasterise(Source& src, int bucket) {
    if (src.svg) {
        // A further size of a picture already held tells EndFrame to look for sizes that have been
        // replaced.
        resized_ = resized_ || !src.sizes.empty();
        const float s = BucketScale(bucket);
        const int w = std::max(1, int(std::ceil(src.units.x * s)));
        const int h = std::max(1, int(std::ceil(src.units.y * s)));
        return Store(src, bucket, RasteriseSvg(src.bytes, w, h));
    }
    // The first decode uses up the bytes SourceFor read; later ones, after an eviction, find them
    // gone and read the file again.
    std::string bytes = src.bytes.empty() ? ReadFile(src.path) : std::move(src.bytes);
    src.bytes = {};
    return !bytes.empty() && Store(src, bucket, IMG_Load_RW(ReadFrom(bytes), 1));
}

bool TextureCache::Store(Source& src, int bucket, SDL_Surface* surface) {
    if (surface && !src.svg) {
        src.units = {float(surface->w), float(surface->h)};
    }
    std::optional<Entry> e = MakeEntry(src, surface);
    if (e) {
        // Callers come here only when no entry exists at this step. Overwriting one would leave
        // the old texture's bytes counted in bytes_.
        Keep(src.sizes[bucket] = std::move(*e));
    }
    return e.has_value();
}

// Takes over the surface and frees it on every path, after InkOf has read its pixels. The entry's
// byte count stays 0 until Keep sets it.
std::optional<TextureCache::Entry> TextureCache::MakeEntry(const Source& src,
                                                           SDL_Surface* surface) {
    if (!surface) {
        return std::nullopt;
    }
    SdlPtr<SDL_Texture> tex(MakeTexture(surface));
    const Ink ink = InkOf(surface);
    SDL_FreeSurface(surface);
    if (!tex) {
        return std::nullopt;
    }
    return Entry{std::move(tex), src.units, frame_, 0, ink.opaque, ink.radius};
}

// The texture of exactly this size, or null while the size is still too new. A size asked for in
// consecutive frames builds up a run; during a zoom the size keeps changing, so no run gets long
// enough and no texture is made for each passing size.
TextureCache::Entry* TextureCache::Settled(Source& src, PixelSize size) {
    if (auto it = src.exact.find(size); it != src.exact.end()) {
        return &it->second;
    }
    Run& run = src.asked[size];
    // A frame without a request breaks the run. If the size was last asked for in frame 7 and now
    // in frame 9, then 7 < 8 and counting starts over at 9.
    if (run.last < frame_ - 1) {
        run.first = frame_;
    }
    run.last = frame_;
    if (frame_ - run.first < kSettleFrames || settledOne_ || size.first > kMaxTexturePixels ||
        size.second > kMaxTexturePixels) {
        return nullptr;
    }
    // Set before the attempt, so at most one exact rasterising is tried in a frame even if it
    // fails. EndFrame clears it.
    settledOne_ = true;
    resized_ = true;
    std::optional<Entry> e = MakeEntry(src, RasteriseSvg(src.bytes, size.first, size.second));
    return e ? &Keep(src.exact[size] = std::move(*e)) : nullptr;
}

// Adds a stored entry to the byte total, at four bytes a texel. Call it once per entry, since
// DropIf later takes off the same amount once.
TextureCache::Entry& TextureCache::Keep(Entry& e) {
    int w = 0, h = 0;
    SDL_QueryTexture(e.texture.get(), nullptr, nullptr, &w, &h);
    e.bytes = size_t(w) * size_t(h) * 4;
    bytes_ += e.bytes;
    // Over the budget, room is made at once rather than at the end of the frame: a new scene
    // makes its textures in its first frame, while the last scene's are still here. Textures
    // the frame on screen drew stay: it names them, and a new texture could take an address.
    if (bytes_ > kBudgetBytes) {
        // In frame 100 this passes 99, so entries last used in frame 98 or before may go. The new
        // entry carries the current frame and stays.
        DropOldest(frame_ - 1);
    }
    return e;
}

// The result points at out_, a single slot shared by images, emoji and text: the next lookup
// overwrites it, so the caller must take what it needs before asking again.
const Picture* TextureCache::Use(Entry& e) {
    e.lastUsed = frame_;
    out_ = Picture{e.texture.get(), e.units, {}, e.opaque, e.inkRadius};
    return &out_;
}

// May read the file, and decode it if it is a bitmap; a missing image gives a zero size.
engine::Vec2 TextureCache::ImageUnits(const std::string& source) {
    const Source& src = SourceFor(source);
    return src.missing ? engine::Vec2{} : src.units;
}

int TextureCache::BucketFor(const Source& src, float scale) const {
    int bucket = ScaleBucket(scale);
    const float largest = std::max(src.units.x, src.units.y);
    // Steps down until the longer side fits the texture limit, so a huge scale gives a coarser
    // picture rather than none. The floor of -40 ends the loop whatever the units are.
    while (bucket > -40 && largest * BucketScale(bucket) > kMaxTexturePixels) {
        --bucket;
    }
    return bucket;
}

// Finds the smallest kept step at or above the one wanted and accepts it up to kReuseSteps larger.
// A smaller step is not offered, as it would have to be stretched.
TextureCache::Entry* TextureCache::Cached(Source& src, int bucket) {
    auto it = src.sizes.lower_bound(bucket);
    return it != src.sizes.end() && it->first <= bucket + kReuseSteps ? &it->second : nullptr;
}

const Picture* TextureCache::Image(const std::string& source, float scale) {
    Source& src = SourceFor(source);
    if (src.missing) {
        return nullptr;
    }
    // A bitmap has one texture, under step 0, whatever the scale; it is decoded again if it was
    // evicted.
    if (!src.svg) {
        if (src.sizes.empty() && !Rasterise(src, 0)) {
            return nullptr;
        }
        return Use(src.sizes.begin()->second);
    }
    // The size in whole pixels as drawn: 24 by 16 units at scale 1.5 give 36 by 24. At least 1
    // each way, so tiny scales still have a texture.
    const PixelSize size{std::max(1, int(std::lround(src.units.x * scale))),
                         std::max(1, int(std::lround(src.units.y * scale)))};
    const int bucket = BucketFor(src, scale);
    Entry* e = Cached(src, bucket);
    if (e && TexelsOf(e->texture.get()) == size) {
        return Use(*e); // a step that is the size drawn
    }
    if (Entry* exact = Settled(src, size)) {
        return Use(*exact);
    }
    // `e` is still valid here: Settled can evict entries only when it makes a new one, and then it
    // has returned above.
    if (e) {
        return Use(*e);
    }
    if (!Rasterise(src, bucket)) {
        return nullptr;
    }
    return Use(src.sizes[bucket]);
}

const Picture* TextureCache::Emoji(const std::string& utf8) {
    if (auto it = emoji_.find(utf8); it != emoji_.end()) {
        const SDL_Rect& r = it->second.rect;
        // The whole atlas texture is shared, so the picture carries the cell's rectangle to say
        // which part to draw.
        out_ = Picture{it->second.texture, {float(r.w), float(r.h)}, r};
        return &out_;
    }
    if (missingEmoji_.contains(utf8)) {
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (!utf8.empty()) {
        surface = TTF_RenderUTF8_Blended(fonts_->Get(Face::Emoji, FontLibrary::kEmojiPixels),
                                         utf8.c_str(), SDL_Color{255, 255, 255, 255});
    }
    const size_t before = emojiAtlas_.Bytes();
    const std::optional<EmojiAtlas::Cell> cell = surface ? emojiAtlas_.Add(surface) : std::nullopt;
    SDL_FreeSurface(surface);
    // Only growth of the atlas counts; an emoji that fits in space already there adds nothing.
    // These bytes stay until Clear, as eviction goes through images and text alone.
    bytes_ += emojiAtlas_.Bytes() - before;
    if (!cell) {
        // Remembered so that an emoji that cannot be drawn is tried and logged once, not on every
        // frame.
        missingEmoji_.insert(utf8);
        log_("cannot draw emoji: " + utf8);
        return nullptr;
    }
    emoji_[utf8] = *cell;
    return Emoji(utf8);
}

const Picture* TextureCache::TextLine(const std::string& line, Face face, int pixels) {
    if (line.empty()) {
        return nullptr;
    }
    std::string key = line;
    // The zero byte keeps the text apart from the numbers after it, so a line ending in digits
    // cannot run into the face number. Colour is not in the key because the glyphs are rendered
    // white.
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
    return Use(Keep(text_[key] = Entry{std::move(tex), units, frame_}));
}

void TextureCache::EndFrame() {
    // `drawn` is the frame just finished; frame_ already names the next one.
    const long drawn = frame_++;
    settledOne_ = false;
    if (resized_) {
        // Runs before the budget check, so that bytes freed here may spare other textures.
        DropSuperseded(drawn);
        resized_ = false;
    }
    if (bytes_ > kBudgetBytes) {
        DropOldest(drawn);
    }
    if (frame_ % kSweepEvery != 0) {
        return;
    }
    const auto old = [this](const Entry& e) {
        return frame_ - e.lastUsed > kEvictAfterFrames;
    };
    for (auto& [name, src] : images_) {
        DropIf(src.sizes, bytes_, old);
        DropIf(src.exact, bytes_, old);
        // Runs not continued in the frame just drawn are broken anyway; erasing them keeps the
        // table from growing with every size passed through.
        std::erase_if(src.asked, [this](const auto& run) { return run.second.last < frame_ - 1; });
    }
    DropIf(text_, bytes_, old);
}

// A picture drawn at a new size lets go of the sizes it was drawn at before (a board light
// zooming with the board makes one at every step); sizes drawn in the same frame stay.
void TextureCache::DropSuperseded(long drawn) {
    const auto notNow = [drawn](const Entry& e) {
        return e.lastUsed != drawn;
    };
    const auto drawnNow = [drawn](const auto& size) {
        return size.second.lastUsed == drawn;
    };
    for (auto& [name, src] : images_) {
        // A picture not drawn in this frame keeps its sizes: with nothing newer in use, none of
        // them has been replaced.
        if (src.sizes.size() + src.exact.size() > 1 &&
            (std::any_of(src.sizes.begin(), src.sizes.end(), drawnNow) ||
             std::any_of(src.exact.begin(), src.exact.end(), drawnNow))) {
            DropIf(src.sizes, bytes_, notNow);
            DropIf(src.exact, bytes_, notNow);
        }
    }
}

// Frees entries last used before frame `drawn`, oldest first, until the total fits the budget. If
// too few are idle, the total stays over it.
void TextureCache::DropOldest(long drawn) {
    std::vector<Entry*> idle;
    const auto collect = [&](auto& map) {
        for (auto& [key, e] : map) {
            if (e.lastUsed < drawn) {
                idle.push_back(&e);
            }
        }
    };
    for (auto& [name, src] : images_) {
        collect(src.sizes);
        collect(src.exact);
    }
    collect(text_);
    std::sort(idle.begin(), idle.end(),
              [](const Entry* a, const Entry* b) { return a->lastUsed < b->lastUsed; });
    size_t left = bytes_;
    // With a budget of 100, a total of 130 and idle entries of 10, 25 and 40 from oldest to
    // newest, the first two are marked (130, 120, 95) and the third stays. Marking comes first and
    // erasing after, so the pointers in `idle` are not used once entries start to go.
    for (Entry* e : idle) {
        if (left <= kBudgetBytes) {
            break;
        }
        left -= e->bytes;
        e->lastUsed = kDropNow;
    }
    const auto marked = [](const Entry& e) {
        return e.lastUsed == kDropNow;
    };
    for (auto& [name, src] : images_) {
        DropIf(src.sizes, bytes_, marked);
        DropIf(src.exact, bytes_, marked);
    }
    DropIf(text_, bytes_, marked);
}

// Forgets the sources along with the textures, so files are read again and missing ones get
// another try. Pictures handed out earlier name destroyed textures after this.
void TextureCache::Clear() {
    bytes_ = 0;
    images_.clear();
    emoji_.clear();
    emojiAtlas_.Clear();
    text_.clear();
    missingEmoji_.clear();
}

} // namespace platform
