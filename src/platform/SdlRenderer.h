#pragma once
// Draws an engine DrawList with an SDL renderer. Items become draw commands first (textured
// copies rotated about their centre, nine-slices as nine copies, text line by line, meshes
// where a copy cannot do); the commands are then issued in an order with fewer texture
// changes (see DrawBatch.h), each texture sampled nearest where its texels land 1:1 on pixels.
#include "engine/Render.h"
#include "platform/DrawBatch.h"
#include "platform/Fonts.h"
#include "platform/QuadMath.h"
#include "platform/TextLayout.h"
#include "platform/TextureCache.h"
#include <unordered_map>
#include <vector>

namespace platform {

class SdlRenderer : public engine::Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts, std::string assetsDir, LogFn log);
    // Clears to the list's colour and draws every item in order; the caller presents.
    void Draw(const engine::DrawList& list) override;
    // Textures are gone after a device reset; they are made again on demand.
    void DropTextures() { cache_.Clear(); }
    // Texture changes between consecutive commands of the last frame (for benchmarks).
    int LastTextureChanges() const { return textureChanges_; }
    // The quads of the last frame, as drawn (for benchmarks that draw the same geometry bare).
    struct Quad {
        SDL_FRect rect; // before turning about its centre
        double angle;
    };
    std::vector<Quad> LastQuads() const;

private:
    struct Command {
        SDL_Texture* texture = nullptr;
        SDL_Color color{};
        int clip = -1;         // index into clipRects_, -1 for none
        engine::PixelRect box; // the pixels it may touch
        bool exact = false;    // nearest sampling shows it as well as linear
        bool mesh = false;     // triangles from vertices_/indices_ instead of a copy
        bool wholeTexture = true;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };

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
    Command& NewCommand(SDL_Texture* texture, SDL_Color color);
    void PushClip(const engine::PixelRect& rect);
    void PopClip();
    bool ClippedAway() const;

    void ChooseScaleModes();
    void Issue();
    void Issue(const Command& c);

    SDL_Renderer* renderer_;
    TextureCache cache_;
    TextLayoutCache layouts_;
    std::vector<Command> commands_;
    std::vector<SDL_Rect> clipRects_; // every clip of the frame, intersected down the stack
    std::vector<int> clipStack_;      // indices into clipRects_
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // Kept from frame to frame so that drawing a frame reuses their storage.
    std::vector<BatchEntry> entries_;
    std::unordered_map<SDL_Texture*, bool> nearest_; // every draw of it maps texels 1:1
    int textureChanges_ = 0;
};

} // namespace platform
