#pragma once
// Draws an engine DrawList with an SDL renderer: textured quads through SDL_RenderGeometry (so
// rotation and scale are free), nine-slices as one 16-vertex mesh, text line by line, clipping.
#include "engine/Render.h"
#include "platform/Fonts.h"
#include "platform/QuadMath.h"
#include "platform/TextureCache.h"
#include <vector>

namespace platform {

class SdlRenderer : public engine::Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts, std::string assetsDir, LogFn log);
    // Clears to the list's colour and draws every item in order; the caller presents.
    void Draw(const engine::DrawList& list) override;
    // Textures are gone after a device reset; they are made again on demand.
    void DropTextures() { cache_.Clear(); }

private:
    void DrawImage(const engine::DrawImage& image);
    void DrawPicture(const engine::DrawImage& image);
    void DrawNineSlice(const engine::DrawImage& image);
    void DrawAlignedNineSlice(SDL_Texture* texture, engine::Vec2 topLeft, const SliceStops& xs,
                              const SliceStops& ys, SDL_Color c);
    void DrawText(const engine::DrawText& text);
    // Draws the part `part` (box pixels) of the quad, showing the whole of `texture`.
    void DrawPart(SDL_Texture* texture, const engine::Vec2 corners[4], engine::PixelRect part,
                  engine::Color color);
    void PushClip(const engine::PixelRect& rect);
    void PopClip();
    void ApplyClip();

    SDL_Renderer* renderer_;
    FontLibrary* fonts_;
    TextureCache cache_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
