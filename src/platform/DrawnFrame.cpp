/*
 * Records a frame's draw commands and compares two recordings to find what changed. Commands are
 * appended to the frame's arrays, and EndItem closes the new ones off as one item with its box.
 * ChangedRegions then compares items and passes the boxes that differ to RedrawRegions. Commands
 * refer to clips, vertices and indices by position, so each must be read through its own frame.
 */
#include "platform/DrawnFrame.h"
#include <cstring>

namespace platform {
namespace {

PixelBox BoxOf(const SDL_Rect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

bool Same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Same(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && Same(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool SameClip(const DrawnFrame& a, const DrawCommand& c, const DrawnFrame& b,
              const DrawCommand& d) {
    if (c.clip < 0 || d.clip < 0) {
        return c.clip == d.clip;
    }
    // The same clip may sit at index 0 in one frame and 3 in the other, so the rectangles decide
    // and not the indices.
    return Same(a.clipRects[size_t(c.clip)], b.clipRects[size_t(d.clip)]);
}

bool SameMesh(const DrawnFrame& a, const DrawCommand& c, const DrawnFrame& b,
              const DrawCommand& d) {
    if (c.vertexCount != d.vertexCount || c.indexCount != d.indexCount) {
        return false;
    }
    for (int k = 0; k < c.vertexCount; ++k) {
        if (!Same(a.vertices[size_t(c.firstVertex + k)], b.vertices[size_t(d.firstVertex + k)])) {
            return false;
        }
    }
    return std::memcmp(&a.indices[size_t(c.firstIndex)], &b.indices[size_t(d.firstIndex)],
                       sizeof(int) * size_t(c.indexCount)) == 0;
}

bool SameCommand(const DrawnFrame& a, const DrawCommand& c, const DrawnFrame& b,
                 const DrawCommand& d) {
    // The exact flag is not compared: it says how a draw could be sampled, while nearest says how
    // it was.
    if (c.texture != d.texture || !Same(c.color, d.color) || c.nearest != d.nearest ||
        c.opaque != d.opaque || c.mesh != d.mesh || !SameClip(a, c, b, d)) {
        return false;
    }
    if (c.mesh) {
        return SameMesh(a, c, b, d);
    }
    // The source rectangle counts only when part of a texture is copied, so leftover values cannot
    // make two whole copies differ.
    return c.wholeTexture == d.wholeTexture && (c.wholeTexture || Same(c.src, d.src)) &&
           Same(c.dst, d.dst) && c.angle == d.angle;
}

} // namespace

void DrawnFrame::Reset(int screenWidth, int screenHeight, SDL_Color clearColour) {
    // Clearing keeps the vectors' capacity, so a reused frame needs few new allocations.
    commands.clear();
    vertices.clear();
    indices.clear();
    clipRects.clear();
    items.clear();
    boxes.clear();
    clear = clearColour;
    width = screenWidth;
    height = screenHeight;
}

PixelBox DrawnFrame::ClipOf(const DrawCommand& c) const {
    return c.clip < 0 ? Screen() : Intersect(BoxOf(clipRects[size_t(c.clip)]), Screen());
}

void DrawnFrame::EndItem() {
    Item item;
    // If the last item ended at 5 and there are now 8 commands, this one takes 5, 6 and 7. With no
    // new commands it is still added, empty, which keeps items in step with the draw list.
    item.first = items.empty() ? 0 : items.back().end;
    item.end = int(commands.size());
    for (int k = item.first; k < item.end; ++k) {
        const DrawCommand& c = commands[size_t(k)];
        item.box = Union(item.box, Intersect(Cover(c.box, Screen()), ClipOf(c)));
    }
    items.push_back(item);
    boxes.push_back(item.box);
}

bool DrawnAlike(const DrawnFrame& a, size_t i, const DrawnFrame& b, size_t j) {
    const DrawnFrame::Item& x = a.items[i];
    const DrawnFrame::Item& y = b.items[j];
    if (x.end - x.first != y.end - y.first) {
        return false;
    }
    // Commands are matched by offset within the item, since its first index can differ between the
    // frames.
    for (int k = 0; k < x.end - x.first; ++k) {
        if (!SameCommand(a, a.commands[size_t(x.first + k)], b, b.commands[size_t(y.first + k)])) {
            return false;
        }
    }
    return true;
}

std::vector<PixelBox> ChangedRegions(const DrawnFrame& shown, const DrawnFrame& next) {
    if (shown.width != next.width || shown.height != next.height ||
        !Same(shown.clear, next.clear)) {
        return {next.Screen()};
    }
    return RedrawRegions(
        ChangedBoxes(shown.boxes, next.boxes,
                     [&](size_t i, size_t j) { return DrawnAlike(shown, i, next, j); }),
        next.Screen());
}

} // namespace platform
