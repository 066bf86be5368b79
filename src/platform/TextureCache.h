#pragma once
// Textures for one SDL renderer: pictures (SVG rasterised per size step, other formats as they
// are), colour emoji and text lines. Made on first use, reused every frame after, dropped when
// unused a while. An SVG drawn at one size for a while is rasterised at that very size too: its
// texels then land 1:1 on pixels, which a software rasteriser samples far more cheaply (and it
// is as sharp as the picture can be).
#include "platform/EmojiAtlas.h"
#include "platform/Fonts.h"
#include "platform/SdlHandles.h"
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {

struct Picture {
    SDL_Texture* texture = nullptr;
    engine::Vec2 units;  // the picture's own size (SVG viewBox units, or the pixels of others)
    SDL_Rect texels{};   // its part of the texture; empty: all of it
    bool opaque = false; // every texel is opaque: it can be drawn without blending
    // Texels from the texture's centre to the farthest one that is not transparent (0: not
    // known). A turning picture changes pixels only within that circle.
    float inkRadius = 0;
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, FontLibrary& fonts, std::string assetsDir, LogFn log);

    // `scale` is the drawn pixels per picture unit wanted; null when the file is missing.
    const Picture* Image(const std::string& source, float scale);
    // The picture's own size without rasterising it (zero when missing).
    engine::Vec2 ImageUnits(const std::string& source);
    const Picture* Emoji(const std::string& utf8);
    // A text line in white, to be tinted by vertex colour; null for an empty line.
    const Picture* TextLine(const std::string& line, Face face, int pixels);

    // Counts frames and drops textures not drawn for a while.
    void EndFrame();
    void Clear();

private:
    struct Entry {
        SdlPtr<SDL_Texture> texture;
        engine::Vec2 units;
        long lastUsed = 0;
        size_t bytes = 0; // of the texture, counted in bytes_
        bool opaque = false;
        float inkRadius = 0;
    };
    using PixelSize = std::pair<int, int>;
    struct Run { // frames in a row a picture was drawn at one size
        long first = 0, last = -2;
    };
    struct Source {
        bool svg = false;
        bool missing = false;
        std::string path;
        std::string bytes; // SVG text, kept to rasterise other sizes without reading again
        engine::Vec2 units;
        std::map<int, Entry> sizes;       // by scale bucket; other formats keep one entry
        std::map<PixelSize, Entry> exact; // SVG rasterised at a size it settled at
        std::map<PixelSize, Run> asked;   // the sizes it was drawn at lately, and since when
    };

    Source& SourceFor(const std::string& source);
    bool Rasterise(Source& src, int bucket);
    // The ladder step a picture is drawn from at `scale`, and the cached one it reuses.
    int BucketFor(const Source& src, float scale) const;
    // The picture at exactly `size`, once it has been drawn at that size long enough.
    Entry* Settled(Source& src, PixelSize size);
    Entry* Cached(Source& src, int bucket);
    bool Store(Source& src, int bucket, SDL_Surface* surface);               // takes the surface
    std::optional<Entry> MakeEntry(const Source& src, SDL_Surface* surface); // takes it too
    const Picture* Use(Entry& e);
    Entry& Keep(Entry& e); // counts a new entry's texture in bytes_
    void DropSuperseded(long drawn);
    // Drops the least recently drawn textures not drawn in frame `drawn` until bytes_ fits.
    void DropOldest(long drawn);
    SDL_Texture* MakeTexture(SDL_Surface* surface);
    std::string Resolve(const std::string& source) const;

    static constexpr long kEvictAfterFrames = 600;
    static constexpr long kSweepEvery = 120;
    static constexpr int kMaxTexturePixels = 4096;
    static constexpr int kReuseSteps = 3; // a cached size this many steps up is still sharp
    // A size held this long is no step of an animation; one such picture is made a frame, so a
    // screen of new pictures does not stall one frame with all of them.
    static constexpr long kSettleFrames = 30;
    // Past this many bytes the least recently drawn go at once instead of after
    // kEvictAfterFrames: a screen of the game draws from about 7 MB of textures at 1080x1920,
    // and what a scene left behind is then let go while the next one makes its own.
    static constexpr size_t kBudgetBytes = size_t(8) << 20;

    SDL_Renderer* renderer_;
    FontLibrary* fonts_;
    std::string assetsDir_;
    LogFn log_;
    long frame_ = 0;
    size_t bytes_ = 0;
    bool resized_ = false;    // a picture got another size this frame
    bool settledOne_ = false; // a picture was made at its settled size this frame
    Picture out_;
    std::unordered_map<std::string, Source> images_;
    EmojiAtlas emojiAtlas_;
    std::unordered_map<std::string, EmojiAtlas::Cell> emoji_;
    std::set<std::string> missingEmoji_;
    std::unordered_map<std::string, Entry> text_;
};

} // namespace platform
