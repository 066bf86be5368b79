#pragma once
// Draws an engine DrawList with an SDL renderer. Items become draw commands first (textured
// copies rotated about their centre, nine-slices as nine copies, text line by line, meshes
// where a copy cannot do); the commands are then issued in an order with fewer texture
// changes (see DrawBatch.h), each texture sampled nearest where its texels land 1:1 on pixels,
// opaque pictures without blending. With a frame cache only the regions where the commands
// differ from the frame on screen are drawn again (see DrawnFrame.h).
#include "engine/Render.h"
#include "platform/DrawBatch.h"
#include "platform/DrawnFrame.h"
#include "platform/Fonts.h"
#include "platform/QuadMath.h"
#include "platform/TextLayout.h"
#include "platform/TextureCache.h"
#include <unordered_map>
#include <vector>

namespace platform {

// Whether the window's back buffer keeps the frame last drawn until the next one, so that only
// what changed need be drawn again (the caller then shows the drawn regions). Only for
// renderers whose clipping is a test of each pixel (OpenGL's), where a region drawn alone comes
// out as it would in a whole frame: the software renderer's clipped, scaled copies start a
// texel apart. (A texture kept instead and copied onto the window each frame would do for any
// window, but SDL draws into textures upside down, and edge pixels then round differently.)
enum class FrameMemory {
    None,       // every frame is drawn whole
    BackBuffer, // nothing swaps or clears the back buffer behind the renderer's back
};

class SdlRenderer : public engine::Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts, std::string assetsDir, LogFn log,
                FrameMemory memory = FrameMemory::None);
    // Draws every item in order over the list's clear colour; the caller presents.
    void Draw(const engine::DrawList& list) override;
    // Textures are gone after a device reset; they are made again on demand.
    void DropTextures();
    // The back buffer may have lost the frame (the window exposed or resized): the next frame
    // is drawn whole.
    void Forget() { backBufferKept_ = false; }
    // The regions the last frame drew (the whole screen when it drew everything).
    const std::vector<PixelBox>& LastRegions() const { return regions_; }
    // Texture changes between consecutive commands of the last frame (for benchmarks).
    int LastTextureChanges() const { return textureChanges_; }
    // Pixels the last frame drew into (tests and benchmarks compare it with the screen's).
    long LastRedrawnPixels() const { return redrawnPixels_; }
    // The quads of the last frame, as drawn (for benchmarks that draw the same geometry bare).
    struct Quad {
        SDL_FRect rect; // before turning about its centre
        double angle;
    };
    std::vector<Quad> LastQuads() const;

private:
    void Collect(const engine::DrawList& list);
    void AddImage(const engine::DrawImage& image);
    void AddPicture(const engine::DrawImage& image);
    void AddNineSlice(const engine::DrawImage& image);
    void AddAlignedNineSlice(SDL_Texture* texture, engine::Vec2 topLeft, const SliceStops& xs,
                             const SliceStops& ys, SDL_Color c);
    void AddText(const engine::DrawText& text, const engine::DrawList& list);
    // The part `part` (box pixels) of the quad, showing the whole picture (no texture: a plain
    // colour). `soft`: art rasterised below its drawn size on purpose, where nearest sampling
    // loses nothing.
    void AddPart(const Picture& pic, const engine::Vec2 corners[4], engine::PixelRect part,
                 engine::Color color, bool soft = false);
    void AddMesh(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                 const int* indices, int indexCount, bool soft);
    DrawCommand& NewCommand(SDL_Texture* texture, SDL_Color color);
    void PushClip(const engine::PixelRect& rect);
    void PopClip();
    bool ClippedAway() const;

    void ChooseScaleModes();
    void Order();
    // Draws what touches `region` over the clear colour, clipped to it.
    void IssueRegion(const PixelBox& region);
    void Fill(const SDL_Rect& area, bool whole);
    void Issue(const DrawCommand& c);

    SDL_Renderer* renderer_;
    TextureCache cache_;
    TextLayoutCache layouts_;
    FrameMemory memory_;
    bool backBufferKept_ = false;
    std::vector<PixelBox> regions_;
    DrawnFrame frame_;           // being drawn
    DrawnFrame shown_;           // on screen (and in the frame cache)
    std::vector<int> clipStack_; // indices into frame_.clipRects
    // Kept from frame to frame so that drawing a frame reuses their storage.
    std::vector<BatchEntry> entries_;
    std::vector<int> order_;
    std::unordered_map<SDL_Texture*, bool> nearest_; // every draw of it maps texels 1:1
    int textureChanges_ = 0;
    long redrawnPixels_ = 0;
};

} // namespace platform
