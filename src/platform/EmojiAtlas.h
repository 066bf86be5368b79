#pragma once
// Emoji share a few texture pages instead of a texture each: a board of animal tiles then
// draws every picture from one texture, and software GL pays for each texture change.
// Pages are kept until the device resets; the game uses a few dozen emoji at most.
#include "platform/SdlHandles.h"
#include <optional>
#include <vector>

namespace platform {

class EmojiAtlas {
public:
    struct Cell {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{}; // the emoji's texels in the page
    };

    explicit EmojiAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
    // Copies the rendered emoji into a page; nothing when it is larger than a page or no
    // page can be made.
    std::optional<Cell> Add(SDL_Surface* emoji);
    size_t Bytes() const { return pages_.size() * kPageBytes; }
    void Clear() { pages_.clear(); }

private:
    struct Page {
        SdlPtr<SDL_Texture> texture;
        int x = 0, y = 0, rowHeight = 0; // the next free spot, shelf by shelf
    };
    bool Fits(const Page& page, int w, int h) const;
    Page* NewPage();

    static constexpr int kPageSize = 512;
    static constexpr size_t kPageBytes = size_t(kPageSize) * kPageSize * 4;
    // Transparent texels between cells, so that filtering at a cell's edge reads no neighbour.
    static constexpr int kGap = 2;
    SDL_Renderer* renderer_;
    std::vector<Page> pages_;
};

} // namespace platform
