/*
 * Turns a draw list into drawing commands and issues them only for the parts of the screen that
 * must be redrawn. Collect makes the commands with their textures, boxes and clips,
 * ChooseScaleModes settles the sampling of each texture, and Order sorts the commands into
 * batches. If the back buffer still holds the last frame, the new one is compared with it to find
 * the changed regions; otherwise the whole screen is one region. frame_ is the frame being built
 * and shown_ the last one issued, and they swap once the regions are done. Commands hold plain
 * pointers to textures from the cache.
 */
#include "platform/SdlRenderer.h"
#include "platform/DrawBatch.h"
#include "platform/QuadMath.h"
#include "platform/TextLayout.h"
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using engine::Vec2;

SDL_Color ToSdl(engine::Color c) {
    using engine::Color;
    return {Uint8(Color::Byte(c.r)), Uint8(Color::Byte(c.g)), Uint8(Color::Byte(c.b)),
            Uint8(Color::Byte(c.a))};
}

// Rounds outwards so that no partly covered pixel is lost: x 1.5 with width 2 spans 1.5 to 3.5 and
// becomes 1 to 4, three pixels wide.
SDL_Rect ToSdl(const engine::PixelRect& r) {
    const int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
    const int x1 = int(std::ceil(r.x + r.w)), y1 = int(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Callers also rely on this to keep out quads without width or height, because they later divide
// by QuadSize.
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

float RasterScale(const engine::DrawImage& image) {
    // The floor keeps a zero or negative scale from shrinking the raster to nothing. A result
    // below 1 is what marks a picture as soft.
    return std::clamp(image.rasterScale, 0.05f, 1.0f);
}

// Soft art rasterised small is never rasterised larger than this on its longer side: a board
// light zoomed in with the board would otherwise make a texture of megabytes at every step.
constexpr float kSoftRasterPixels = 512;

// Pixels per picture unit the picture is rasterised at.
float PictureScale(const engine::DrawImage& image, Vec2 units) {
    Vec2 raster = RasterSize(image) * RasterScale(image);
    if (RasterScale(image) < 1) {
        // A soft picture of 2000 by 1000 at scale 0.5 becomes 1000 by 500, then shrinks by 0.512
        // to 512 by 256. The min with 1 means smaller ones are never enlarged.
        raster = raster * std::min(1.0f, kSoftRasterPixels / std::max(raster.x, raster.y));
    }
    // A picture that keeps its aspect fits inside the box, so the tighter axis decides; a
    // stretched one takes the larger ratio so that neither axis is rasterised too coarsely. For
    // 100 by 100 units in a 200 by 100 box that gives 1 or 2. Both units must be above zero.
    return image.preserveAspect ? std::min(raster.x / units.x, raster.y / units.y)
                                : std::max(raster.x / units.x, raster.y / units.y);
}

Vec2 PointOf(const Vec2& p) {
    return p;
}
Vec2 PointOf(const SDL_Vertex& v) {
    return {v.position.x, v.position.y};
}

// Needs at least one point, since the first is read before the loop.
template <class Point> engine::PixelRect BoundingBox(const Point* points, int count) {
    Vec2 lo = PointOf(points[0]), hi = lo;
    for (int i = 1; i < count; ++i) {
        const Vec2 p = PointOf(points[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A turned picture touches only the pixels within its ink's circle: a texel past the ink's
// edge still filters in a little of it, and a pixel more is spared for rounding.
engine::PixelRect WithinInk(const engine::PixelRect& box, Vec2 centre, float inkTexels,
                            float pixelsPerTexel) {
    // With ink reaching 50 texels from the centre at one pixel per texel, the radius is (50 + 1) *
    // 1 + 1 = 52 pixels. The result is cut to the box, so it can only shrink it.
    const float r = (inkTexels + 1) * pixelsPerTexel + 1;
    const float x0 = std::max(box.x, centre.x - r), y0 = std::max(box.y, centre.y - r);
    const float x1 = std::min(box.x + box.w, centre.x + r);
    const float y1 = std::min(box.y + box.h, centre.y + r);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Wholly outside the screen: nothing to draw, and nothing to rasterise for it either.
bool OffScreen(const Vec2 corners[4], const engine::DrawList& list) {
    // A list without a screen size gives nothing to test against, so everything counts as on
    // screen.
    if (list.screenWidth <= 0 || list.screenHeight <= 0) {
        return false;
    }
    const engine::PixelRect b = BoundingBox(corners, 4);
    return b.x + b.w <= 0 || b.y + b.h <= 0 || b.x >= float(list.screenWidth) ||
           b.y >= float(list.screenHeight);
}

// Texels land 1:1 on pixels: the drawn size is the texel size and any turn is a right angle.
bool OneToOne(float w, float h, float texelsW, float texelsH, double angle) {
    // The remainder can fall on either side of a right angle through rounding: 90.005 leaves 0.005
    // and 89.995 stays as it is, and both pass.
    const double turn = std::fmod(std::abs(angle), 90.0);
    return std::abs(w - texelsW) < 0.5f && std::abs(h - texelsH) < 0.5f &&
           (turn < 0.01 || turn > 89.99);
}

constexpr std::string_view kEmojiPrefix = "emoji:";

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts, std::string assetsDir,
                         LogFn log, FrameMemory memory)
    : renderer_(renderer), cache_(renderer, fonts, std::move(assetsDir), std::move(log)),
      layouts_(fonts), memory_(memory) {}

void SdlRenderer::DropTextures() {
    cache_.Clear();
    // Makes the next Draw repaint the whole screen. It also keeps that Draw from comparing against
    // shown_, whose commands still hold texture pointers from before the cache was cleared.
    backBufferKept_ = false;
}

void SdlRenderer::Draw(const engine::DrawList& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    frame_.Reset(w, h, ToSdl(list.clearColor));
    Collect(list);
    // Must follow Collect, because a texture's sampling depends on all its uses in the frame, and
    // must precede the drawing of any region.
    ChooseScaleModes();
    Order();
    if (memory_ == FrameMemory::BackBuffer && backBufferKept_) {
        // The comparison is only valid while the back buffer still shows what shown_ describes;
        // pixels outside the regions are left as they are.
        regions_ = ChangedRegions(shown_, frame_);
    } else {
        regions_.assign(1, frame_.Screen());
    }
    backBufferKept_ = memory_ == FrameMemory::BackBuffer;
    redrawnPixels_ = 0;
    textureChanges_ = 0;
    for (const PixelBox& region : regions_) {
        IssueRegion(region);
        redrawnPixels_ += region.Area();
    }
    // The clip is state of the renderer and would otherwise limit whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Comes after the regions because IssueRegion and Issue read frame_. From here on shown_
    // describes the screen, which is also what LastQuads reports.
    std::swap(frame_, shown_);
    cache_.EndFrame();
}

// Every item becomes commands, even where nothing changed: its textures stay in use, and the
// next frame is compared with all of this one.
void SdlRenderer::Collect(const engine::DrawList& list) {
    // The stack holds indices into this frame's clip rectangles, so entries left by an unbalanced
    // earlier list must not survive.
    clipStack_.clear();
    for (const engine::DrawItem& item : list.items) {
        using Kind = engine::DrawItem::Kind;
        // Clips are handled before the visibility tests: skipping a push inside a clipped area
        // would make its pop remove the wrong entry.
        if (item.kind == Kind::PushClip) {
            PushClip(item.clip);
        } else if (item.kind == Kind::PopClip) {
            PopClip();
        } else if (ClippedAway() ||
                   OffScreen(item.kind == Kind::Image ? item.image.corners : item.text.corners,
                             list)) {
        } else if (item.kind == Kind::Image) {
            AddImage(item.image);
        } else {
            AddText(item.text, list);
        }
        // Runs for skipped items too, so the frame is told of every item's end even when it gave
        // no commands.
        frame_.EndItem();
    }
}

DrawCommand& SdlRenderer::NewCommand(SDL_Texture* texture, SDL_Color color) {
    DrawCommand& c = frame_.commands.emplace_back();
    c.texture = texture;
    c.color = color;
    // The innermost clip is enough, as PushClip has already cut it to the ones around it; -1 means
    // unclipped. The returned reference holds only until the next command is added.
    c.clip = clipStack_.empty() ? -1 : clipStack_.back();
    return c;
}

// Draws the picture into a part of the quad, given in the quad's own unrotated pixels from its
// first corner. The part becomes either a copy with an angle or, when a copy cannot show it, a
// mesh of two triangles.
void SdlRenderer::AddPart(const Picture& pic, const Vec2 corners[4], engine::PixelRect part,
                          engine::Color color, bool soft) {
    SDL_Texture* texture = pic.texture;
    int tw = 0, th = 0;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    }
    const bool whole = pic.texels.w <= 0 || pic.texels.h <= 0;
    const SDL_Rect texels = whole ? SDL_Rect{0, 0, tw, th} : pic.texels;
    const Vec2 box = QuadSize(corners);
    // The part as fractions of the quad, so that QuadPoint can carry any turn or mirroring: in a
    // box 200 wide, x 50 with width 100 runs from 0.25 to 0.75.
    const float u0 = part.x / box.x, v0 = part.y / box.y;
    const float u1 = (part.x + part.w) / box.x, v1 = (part.y + part.h) / box.y;
    const SDL_Color c = ToSdl(color);
    const Vec2 p[4] = {QuadPoint(corners, u0, v0), QuadPoint(corners, u1, v0),
                       QuadPoint(corners, u1, v1), QuadPoint(corners, u0, v1)};
    const Vec2 across = p[1] - p[0], down = p[3] - p[0];
    // A rectangle that is not mirrored can be copied (rotated about its centre); copies are
    // sturdier than raw triangles in the software renderer, which misreads large rotated ones.
    if (texture && across.x * down.y - across.y * down.x > 0) {
        const float w = engine::Length(across), h = engine::Length(down);
        const Vec2 centre = (p[0] + p[2]) * 0.5f;
        DrawCommand& cmd = NewCommand(texture, c);
        // The rectangle as it lies before turning. SDL turns it about its centre, so it must share
        // its centre with the finished quad.
        cmd.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
        // Issue switches blending off for opaque commands, so a picture faded by its colour's
        // alpha must not count as one.
        cmd.opaque = pic.opaque && c.a == 255;
        cmd.angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
        // Rounding in atan2 would otherwise send upright pictures down the rotated path and stop
        // Covers from recognising them.
        if (std::abs(cmd.angle) < 0.01) {
            cmd.angle = 0;
        }
        cmd.box = BoundingBox(p, 4);
        // The ink radius describes the whole texture, so it says nothing about a cut-out. The
        // larger of the two scales is used so that the circle is not too small along either axis.
        if (cmd.angle != 0 && whole && pic.inkRadius > 0) {
            cmd.box = WithinInk(cmd.box, centre, pic.inkRadius,
                                std::max(w / float(texels.w), h / float(texels.h)));
        }
        cmd.wholeTexture = whole;
        cmd.src = texels;
        // Soft art counts as exact even when stretched, so it does not by itself force its texture
        // to linear sampling.
        cmd.exact = soft || OneToOne(w, h, float(texels.w), float(texels.h), cmd.angle);
        return;
    }
    // Triangles take texture coordinates from 0 to 1 instead of texels. Without a texture the size
    // is 0, and the fixed 0 and 1 avoid dividing by it.
    const float s0 = tw > 0 ? float(texels.x) / float(tw) : 0;
    const float t0 = th > 0 ? float(texels.y) / float(th) : 0;
    const float s1 = tw > 0 ? float(texels.x + texels.w) / float(tw) : 1;
    const float t1 = th > 0 ? float(texels.y + texels.h) / float(th) : 1;
    auto vertex = [&](Vec2 at, float tu, float tv) {
        return SDL_Vertex{{at.x, at.y}, c, {tu, tv}};
    };
    const SDL_Vertex quad[4] = {vertex(p[0], s0, t0), vertex(p[1], s1, t0), vertex(p[2], s1, t1),
                                vertex(p[3], s0, t1)};
    // Two triangles that share the diagonal from the first corner to the third.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddMesh(texture, quad, 4, kIndices, 6, soft);
}

// The indices count from the mesh's own first vertex and are stored unchanged, since Issue passes
// a pointer to that vertex. At least one vertex is needed: the first gives the command its colour
// and starts the bounding box.
void SdlRenderer::AddMesh(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount, bool soft) {
    DrawCommand& cmd = NewCommand(texture, vertices[0].color);
    cmd.mesh = true;
    cmd.exact = soft;
    // Offsets are kept instead of pointers because the shared arrays may move as they grow. They
    // must be read before the insertions below, while the sizes still mark where this mesh begins.
    cmd.firstVertex = int(frame_.vertices.size());
    cmd.vertexCount = vertexCount;
    cmd.firstIndex = int(frame_.indices.size());
    cmd.indexCount = indexCount;
    frame_.vertices.insert(frame_.vertices.end(), vertices, vertices + vertexCount);
    frame_.indices.insert(frame_.indices.end(), indices, indices + indexCount);
    cmd.box = BoundingBox(vertices, vertexCount);
}

void SdlRenderer::AddImage(const engine::DrawImage& image) {
    if (!Visible(image.corners, image.color)) {
        return;
    }
    const Vec2 box = QuadSize(image.corners);
    // No source means a plain fill of the whole quad in the image's colour.
    if (image.source.empty()) {
        AddPart(Picture{}, image.corners, {0, 0, box.x, box.y}, image.color);
    } else if (image.source.starts_with(kEmojiPrefix)) {
        const Picture* pic = cache_.Emoji(image.source.substr(kEmojiPrefix.size()));
        if (pic) {
            AddPart(*pic, image.corners, FitInside(box, pic->units), image.color);
        }
    } else if (!image.slice.Empty()) {
        AddNineSlice(image);
    } else {
        AddPicture(image);
    }
}

void SdlRenderer::AddPicture(const engine::DrawImage& image) {
    const Vec2 units = cache_.ImageUnits(image.source);
    // PictureScale divides by these units, so a picture without a size has to stop here.
    if (units.x <= 0 || units.y <= 0) {
        return;
    }
    const Vec2 box = QuadSize(image.corners);
    const Picture* pic = cache_.Image(image.source, PictureScale(image, units));
    if (!pic) {
        return;
    }
    // Without preserveAspect the picture is stretched over the whole box.
    const engine::PixelRect part =
        image.preserveAspect ? FitInside(box, units) : engine::PixelRect{0, 0, box.x, box.y};
    AddPart(*pic, image.corners, part, image.color, RasterScale(image) < 1);
}

void SdlRenderer::AddNineSlice(const engine::DrawImage& image) {
    // Rasterised at the slice's own scale and not at the drawn size, so panels of different sizes
    // ask the cache for the same picture and only the stretch between the stops differs.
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
    // The comparison is exact: a quad turned ever so slightly goes to the mesh, because the copies
    // can only be upright.
    if (q[0].y == q[1].y && q[0].x == q[3].x) {
        AddAlignedNineSlice(pic->texture, q[0], xs, ys, c);
        return;
    }
    // Four stops on each axis give 16 shared vertices around 9 cells; two triangles per cell make
    // 54 indices.
    SDL_Vertex grid[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const Vec2 p = QuadPoint(image.corners, xs.pos[col] / box.x, ys.pos[row] / box.y);
            grid[row * 4 + col] = {{p.x, p.y}, c, {xs.uv[col], ys.uv[row]}};
        }
    }
    int cells[54];
    int* out = cells;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Each row holds four vertices, so the one below is 4 further on. Row 1, column 2
            // starts at 6 and gives the triangles 6, 7, 11 and 6, 11, 10.
            const int tl = row * 4 + col;
            for (int k : {tl, tl + 1, tl + 5, tl, tl + 5, tl + 4}) {
                *out++ = k;
            }
        }
    }
    AddMesh(pic->texture, grid, 16, cells, 54, false);
}

// An upright nine-slice as nine copies on whole pixels: shared triangle edges would leave
// hairline gaps with some renderers (the software one among them).
void SdlRenderer::AddAlignedNineSlice(SDL_Texture* texture, engine::Vec2 topLeft,
                                      const SliceStops& xs, const SliceStops& ys, SDL_Color c) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    int px[4], py[4], ux[4], uy[4];
    // The stops are rounded, not the widths, so that neighbours share an edge. Stops at 10.4 and
    // 20.6 become 10 and 21: that cell is 11 wide and the next begins at 21, with no gap or
    // overlap.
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
            // A border of zero, or a panel too small for its middle, leaves cells without area.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) {
                continue;
            }
            DrawCommand& cmd = NewCommand(texture, c);
            cmd.wholeTexture = false;
            cmd.src = src;
            cmd.dst = {float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
            cmd.box = {cmd.dst.x, cmd.dst.y, cmd.dst.w, cmd.dst.h};
            // Corners often match texel for pixel, but one stretched cell is enough for
            // ChooseScaleModes to sample the whole texture linearly.
            cmd.exact = src.w == dst.w && src.h == dst.h;
        }
    }
}

void SdlRenderer::AddText(const engine::DrawText& text, const engine::DrawList& list) {
    if (text.text.empty() || text.fontPixels <= 0 || !Visible(text.corners, text.color)) {
        return;
    }
    const Vec2 box = QuadSize(text.corners);
    // The box width limits the lines only when wrapping is on; otherwise 0 is passed.
    const TextBlock& block =
        layouts_.Get(text.text, text.fontPixels, text.style, text.wrap ? box.x : 0);
    float y = 0;
    if (text.vAlign == engine::VAlign::Middle) {
        // Goes negative when the block is taller than the box, so the text spills equally at both
        // ends: a block of 50 in a box of 20 starts at -15.
        y = (box.y - block.size.y) / 2;
    } else if (text.vAlign == engine::VAlign::Bottom) {
        y = box.y - block.size.y;
    }
    for (const TextLine& line : block.lines) {
        // A text far longer than its box spills past the screen: those lines are not made.
        const float v0 = y / box.y, v1 = (y + float(block.lineHeight)) / box.y;
        // The line's strip across the full box, turned along with it. Testing it before asking the
        // cache avoids rasterising a line nobody sees.
        const Vec2 band[4] = {QuadPoint(text.corners, 0, v0), QuadPoint(text.corners, 1, v0),
                              QuadPoint(text.corners, 1, v1), QuadPoint(text.corners, 0, v1)};
        const Picture* pic =
            OffScreen(band, list) ? nullptr : cache_.TextLine(line.text, block.face, block.pixels);
        if (pic) {
            float x = 0;
            if (text.hAlign == engine::HAlign::Center) {
                x = (box.x - float(line.width)) / 2;
            } else if (text.hAlign == engine::HAlign::Right) {
                x = box.x - float(line.width);
            }
            // Whole pixels keep unrotated glyphs sharp.
            AddPart(*pic, text.corners, {std::round(x), std::round(y), pic->units.x, pic->units.y},
                    text.color);
        }
        // Advances for lines that were skipped or gave no picture too, so the later ones keep
        // their places. The sum stays unrounded, so rounding errors do not pile up from line to
        // line.
        y += float(block.lineSkip);
    }
}

void SdlRenderer::PushClip(const engine::PixelRect& rect) {
    SDL_Rect r = ToSdl(rect);
    if (!clipStack_.empty()) {
        SDL_Rect both{};
        const SDL_Rect& outer = frame_.clipRects[size_t(clipStack_.back())];
        // An inner clip can only narrow the outer one: 80 to 130 within 0 to 100 leaves 80 to 100.
        // With no overlap an empty rectangle is pushed, and ClippedAway then skips the items up to
        // the matching pop.
        r = SDL_IntersectRect(&outer, &r, &both) ? both : SDL_Rect{0, 0, 0, 0};
    }
    // The index is taken before the rectangle is added, so it is the new one's position.
    // Rectangles stay in the frame after their pop because commands refer to them by index.
    clipStack_.push_back(int(frame_.clipRects.size()));
    frame_.clipRects.push_back(r);
}

void SdlRenderer::PopClip() {
    // A pop without a push is ignored.
    if (!clipStack_.empty()) {
        clipStack_.pop_back();
    }
}

bool SdlRenderer::ClippedAway() const {
    if (clipStack_.empty()) {
        return false;
    }
    const SDL_Rect& r = frame_.clipRects[size_t(clipStack_.back())];
    return r.w == 0 || r.h == 0;
}

// Nearest sampling costs a software rasteriser far less than linear and looks the same where
// every draw of a texture maps texels 1:1 onto pixels. SDL's GL renderer forgets which texture
// it has bound when a scale mode changes, so pending draws go out first and a clear draw of
// the changed texture puts its bookkeeping right again.
void SdlRenderer::ChooseScaleModes() {
    nearest_.clear();
    for (const DrawCommand& c : frame_.commands) {
        if (c.texture) {
            // The first use sets the verdict and later ones can only turn it down: a texture drawn
            // once 1:1 and once stretched is sampled linearly for both.
            auto [it, fresh] = nearest_.try_emplace(c.texture, c.exact);
            it->second = it->second && c.exact;
        }
    }
    // Needs a second pass, since a later command may still have overturned the verdict on an
    // earlier one's texture.
    for (DrawCommand& c : frame_.commands) {
        c.nearest = c.texture && nearest_[c.texture];
    }
    SDL_Texture* changed = nullptr;
    for (const auto& [texture, near] : nearest_) {
        const SDL_ScaleMode want = near ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode now = SDL_ScaleModeLinear;
        if (SDL_GetTextureScaleMode(texture, &now) == 0 && now != want) {
            // One flush before the first change is enough, as nothing is drawn between the
            // changes.
            if (!changed) {
                SDL_RenderFlush(renderer_);
            }
            SDL_SetTextureScaleMode(texture, want);
            changed = texture;
        }
    }
    if (changed) {
        const SDL_Rect pixel{0, 0, 1, 1};
        // With blending on and an alpha of 0 the copy leaves the pixel as it was, which matters
        // when the back buffer is kept. The blend mode need not be restored, because Issue sets it
        // before each textured draw.
        SDL_SetTextureBlendMode(changed, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(changed, 0);
        SDL_RenderCopy(renderer_, changed, nullptr, &pixel);
        SDL_SetTextureAlphaMod(changed, 255);
    }
}

std::vector<SdlRenderer::Quad> SdlRenderer::LastQuads() const {
    std::vector<Quad> quads;
    for (const DrawCommand& c : shown_.commands) {
        // A mesh has no single rectangle and angle, so its upright bounding box stands in.
        quads.push_back(c.mesh ? Quad{{c.box.x, c.box.y, c.box.w, c.box.h}, 0}
                               : Quad{c.dst, c.angle});
    }
    return quads;
}

void SdlRenderer::Order() {
    entries_.clear();
    for (const DrawCommand& c : frame_.commands) {
        entries_.push_back({c.texture, c.clip, c.box});
    }
    // The order is a list of indices into frame_.commands, so no command may be added or removed
    // until the regions are drawn.
    order_ = BatchOrder(entries_);
}

namespace {

SDL_Rect ToSdl(const PixelBox& b) {
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

// An opaque upright copy that fills the region (and is not clipped inside it) leaves nothing
// of what is under it to be seen: the clear colour need not be laid first.
bool Covers(const DrawnFrame& frame, const DrawCommand& c, const PixelBox& region) {
    const PixelBox clip = frame.ClipOf(c);
    // The last test holds only if the clip contains the entire region. A turned copy is ruled out
    // because its dst is the rectangle before turning, not the area it covers.
    return c.opaque && !c.mesh && c.angle == 0 && c.dst.x <= float(region.x0) &&
           c.dst.y <= float(region.y0) && c.dst.x + c.dst.w >= float(region.x1) &&
           c.dst.y + c.dst.h >= float(region.y1) && Intersect(clip, region) == region;
}

} // namespace

// Paints one region in batch order. The background is laid only when the first command that
// reaches the region turns up, because that command may make it unnecessary.
void SdlRenderer::IssueRegion(const PixelBox& region) {
    const bool whole = region == frame_.Screen();
    const SDL_Rect area = ToSdl(region);
    bool first = true;
    // Neither an index nor the -1 of an unclipped command, so the first command always sets its
    // clip. That also replaces the clip Fill leaves behind.
    int clip = -2;
    const SDL_Texture* last = nullptr;
    for (int i : order_) {
        const DrawCommand& c = frame_.commands[size_t(i)];
        if (!whole && !Overlap(Intersect(Cover(c.box, region), frame_.ClipOf(c)), region)) {
            continue;
        }
        if (first) {
            first = false;
            // Only the first command can spare the fill: anything drawn before a covering one
            // would already have blended with stale pixels.
            if (!Covers(frame_, c, region)) {
                Fill(area, whole);
            }
        }
        if (whole && c.clip != clip) {
            SDL_RenderSetClipRect(renderer_,
                                  c.clip < 0 ? nullptr : &frame_.clipRects[size_t(c.clip)]);
        } else if (!whole && c.clip != clip) {
            // The region bounds the clip even for unclipped commands, so that a picture reaching
            // beyond it does not draw a second time over pixels kept from the last frame.
            const SDL_Rect inside = ToSdl(Intersect(region, frame_.ClipOf(c)));
            SDL_RenderSetClipRect(renderer_, &inside);
        }
        clip = c.clip;
        // Leaving a texture for an untextured mesh counts as a change, but going from the mesh to
        // a texture does not: A, none, B counts 1. The tally starts afresh in each region.
        textureChanges_ += last && c.texture != last ? 1 : 0;
        last = c.texture;
        Issue(c);
    }
    // No command reaches the region, yet something may have been there in the last frame, so it
    // still has to be cleared.
    if (first) {
        Fill(area, whole);
    }
}

void SdlRenderer::Fill(const SDL_Rect& area, bool whole) {
    const SDL_Color& c = frame_.clear;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (whole) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        return;
    }
    // SDL_RenderClear ignores the clip and would wipe the whole target, so a smaller region is
    // filled as a rectangle. Blending is off so that the clear colour replaces the old pixels even
    // when it is not fully opaque.
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &area);
}

void SdlRenderer::Issue(const DrawCommand& c) {
    if (c.texture) {
        SDL_SetTextureBlendMode(c.texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (c.mesh) {
        // Without a texture the renderer's own blend mode applies, and Fill may have left it off;
        // a translucent fill would then overwrite what lies beneath.
        if (!c.texture) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(renderer_, c.texture, frame_.vertices.data() + c.firstVertex,
                           c.vertexCount, frame_.indices.data() + c.firstIndex, c.indexCount);
        return;
    }
    // These values stay with the texture, and the same one may be drawn in several colours, so
    // they are set before each copy. A mesh carries its colour in its vertices instead.
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    const SDL_Rect* src = c.wholeTexture ? nullptr : &c.src;
    if (c.angle == 0) {
        SDL_RenderCopyF(renderer_, c.texture, src, &c.dst);
    } else {
        // With no centre given SDL turns the copy about the middle of dst, clockwise in degrees,
        // which is how AddPart worked out the rectangle and angle.
        SDL_RenderCopyExF(renderer_, c.texture, src, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
    }
}

} // namespace platform
