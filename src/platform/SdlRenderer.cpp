#include "platform/SdlRenderer.h"
#include "platform/QuadMath.h"
#include "platform/TextLayout.h"
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using engine::Vec2;

SDL_Color ToSdl(engine::Color c) {
    auto byte = [](float v) {
        return Uint8(std::lround(engine::Clamp01(v) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_Rect ToSdl(const engine::PixelRect& r) {
    const int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
    const int x1 = int(std::ceil(r.x + r.w)), y1 = int(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Visible(const Vec2 corners[4], engine::Color color) {
    const Vec2 size = QuadSize(corners);
    return color.a > 0 && size.x > 0 && size.y > 0;
}

// The drawn size the picture is rasterised for: the engine's unrotated size when given.
Vec2 RasterSize(const engine::DrawImage& image) {
    if (image.pixelWidth > 0 && image.pixelHeight > 0) {
        return {image.pixelWidth, image.pixelHeight};
    }
    return QuadSize(image.corners);
}

constexpr std::string_view kEmojiPrefix = "emoji:";

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts, std::string assetsDir,
                         LogFn log)
    : renderer_(renderer), fonts_(&fonts),
      cache_(renderer, fonts, std::move(assetsDir), std::move(log)) {}

void SdlRenderer::Draw(const engine::DrawList& list) {
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    clips_.clear();
    for (const engine::DrawItem& item : list.items) {
        using Kind = engine::DrawItem::Kind;
        if (item.kind == Kind::PushClip) {
            PushClip(item.clip);
        } else if (item.kind == Kind::PopClip) {
            PopClip();
        } else if (!clips_.empty() && (clips_.back().w == 0 || clips_.back().h == 0)) {
            continue; // everything is clipped away
        } else if (item.kind == Kind::Image) {
            DrawImage(item.image);
        } else {
            DrawText(item.text);
        }
    }
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    cache_.EndFrame();
}

void SdlRenderer::DrawPart(SDL_Texture* texture, const Vec2 corners[4], engine::PixelRect part,
                           engine::Color color) {
    const Vec2 box = QuadSize(corners);
    const float u0 = part.x / box.x, v0 = part.y / box.y;
    const float u1 = (part.x + part.w) / box.x, v1 = (part.y + part.h) / box.y;
    const SDL_Color c = ToSdl(color);
    const Vec2 p0 = QuadPoint(corners, u0, v0), p1 = QuadPoint(corners, u1, v0);
    const Vec2 p2 = QuadPoint(corners, u1, v1), p3 = QuadPoint(corners, u0, v1);
    const Vec2 across = p1 - p0, down = p3 - p0;
    // A rectangle that is not mirrored can be copied (rotated about its centre); copies are
    // sturdier than raw triangles in the software renderer, which misreads large rotated ones.
    if (texture && across.x * down.y - across.y * down.x > 0) {
        const float w = engine::Length(across), h = engine::Length(down);
        const Vec2 centre = (p0 + p2) * 0.5f;
        const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        const double angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        if (std::abs(angle) < 0.01) {
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    auto vertex = [&](Vec2 p, float tu, float tv) {
        return SDL_Vertex{{p.x, p.y}, c, {tu, tv}};
    };
    const SDL_Vertex quad[4] = {vertex(p0, 0, 0), vertex(p1, 1, 0), vertex(p2, 1, 1),
                                vertex(p3, 0, 1)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, quad, 4, kIndices, 6);
}

void SdlRenderer::DrawImage(const engine::DrawImage& image) {
    if (!Visible(image.corners, image.color)) {
        return;
    }
    const Vec2 box = QuadSize(image.corners);
    if (image.source.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        DrawPart(nullptr, image.corners, {0, 0, box.x, box.y}, image.color);
    } else if (image.source.starts_with(kEmojiPrefix)) {
        const Picture* pic = cache_.Emoji(image.source.substr(kEmojiPrefix.size()));
        if (pic) {
            DrawPart(pic->texture, image.corners, FitInside(box, pic->units), image.color);
        }
    } else if (!image.slice.Empty()) {
        DrawNineSlice(image);
    } else {
        DrawPicture(image);
    }
}

void SdlRenderer::DrawPicture(const engine::DrawImage& image) {
    const Vec2 units = cache_.ImageUnits(image.source);
    if (units.x <= 0 || units.y <= 0) {
        return;
    }
    const Vec2 box = QuadSize(image.corners);
    const Vec2 raster = RasterSize(image) * std::clamp(image.rasterScale, 0.05f, 1.0f);
    const float scale = image.preserveAspect ? std::min(raster.x / units.x, raster.y / units.y)
                                             : std::max(raster.x / units.x, raster.y / units.y);
    const Picture* pic = cache_.Image(image.source, scale);
    if (!pic) {
        return;
    }
    const engine::PixelRect part =
        image.preserveAspect ? FitInside(box, units) : engine::PixelRect{0, 0, box.x, box.y};
    DrawPart(pic->texture, image.corners, part, image.color);
}

void SdlRenderer::DrawNineSlice(const engine::DrawImage& image) {
    const Picture* pic = cache_.Image(image.source, image.sliceScale);
    if (!pic) {
        return;
    }
    const Vec2 box = QuadSize(image.corners);
    const engine::Slice& s = image.slice;
    const SliceStops xs = NineSliceAxis(box.x, s.left, s.right, pic->units.x, image.sliceScale);
    const SliceStops ys = NineSliceAxis(box.y, s.top, s.bottom, pic->units.y, image.sliceScale);
    const SDL_Color c = ToSdl(image.color);
    const engine::Vec2* q = image.corners;
    if (q[0].y == q[1].y && q[0].x == q[3].x) {
        DrawAlignedNineSlice(pic->texture, q[0], xs, ys, c);
        return;
    }
    vertices_.clear();
    indices_.clear();
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const Vec2 p = QuadPoint(image.corners, xs.pos[col] / box.x, ys.pos[row] / box.y);
            vertices_.push_back({{p.x, p.y}, c, {xs.uv[col], ys.uv[row]}});
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int tl = row * 4 + col;
            indices_.insert(indices_.end(), {tl, tl + 1, tl + 5, tl, tl + 5, tl + 4});
        }
    }
    SDL_RenderGeometry(renderer_, pic->texture, vertices_.data(), int(vertices_.size()),
                       indices_.data(), int(indices_.size()));
}

// An upright nine-slice as nine copies on whole pixels: shared triangle edges would leave
// hairline gaps with some renderers (the software one among them).
void SdlRenderer::DrawAlignedNineSlice(SDL_Texture* texture, engine::Vec2 topLeft,
                                       const SliceStops& xs, const SliceStops& ys, SDL_Color c) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    int px[4], py[4], ux[4], uy[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = static_cast<int>(std::lround(topLeft.x + xs.pos[i]));
        py[i] = static_cast<int>(std::lround(topLeft.y + ys.pos[i]));
        ux[i] = static_cast<int>(std::lround(xs.uv[i] * tw));
        uy[i] = static_cast<int>(std::lround(ys.uv[i] * th));
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{ux[col], uy[row], ux[col + 1] - ux[col], uy[row + 1] - uy[row]};
            const SDL_Rect dst{px[col], py[row], px[col + 1] - px[col], py[row + 1] - py[row]};
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) {
                SDL_RenderCopy(renderer_, texture, &src, &dst);
            }
        }
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void SdlRenderer::DrawText(const engine::DrawText& text) {
    if (text.text.empty() || text.fontPixels <= 0 || !Visible(text.corners, text.color)) {
        return;
    }
    const Vec2 box = QuadSize(text.corners);
    const TextBlock block =
        LayOutText(*fonts_, text.text, text.fontPixels, text.style, text.wrap ? box.x : 0);
    float y = 0;
    if (text.vAlign == engine::VAlign::Middle) {
        y = (box.y - block.size.y) / 2;
    } else if (text.vAlign == engine::VAlign::Bottom) {
        y = box.y - block.size.y;
    }
    for (const TextLine& line : block.lines) {
        const Picture* pic = cache_.TextLine(line.text, block.face, block.pixels);
        if (pic) {
            float x = 0;
            if (text.hAlign == engine::HAlign::Center) {
                x = (box.x - float(line.width)) / 2;
            } else if (text.hAlign == engine::HAlign::Right) {
                x = box.x - float(line.width);
            }
            // Whole pixels keep unrotated glyphs sharp.
            DrawPart(pic->texture, text.corners,
                     {std::round(x), std::round(y), pic->units.x, pic->units.y}, text.color);
        }
        y += float(block.lineSkip);
    }
}

void SdlRenderer::PushClip(const engine::PixelRect& rect) {
    SDL_Rect r = ToSdl(rect);
    if (!clips_.empty()) {
        SDL_Rect both{};
        r = SDL_IntersectRect(&clips_.back(), &r, &both) ? both : SDL_Rect{0, 0, 0, 0};
    }
    clips_.push_back(r);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (clips_.empty() || clips_.back().w == 0 || clips_.back().h == 0) {
        SDL_RenderSetClipRect(renderer_, nullptr); // an empty clip skips the items instead
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

} // namespace platform
