/*
 * Packs emoji into square pages, left to right in rows as high as their tallest picture. Add tries
 * only the last page, makes another when the picture does not fit there, and moves the page's free
 * spot on after copying. Cells hold plain texture pointers, so they must not be used after Clear.
 */
#include "platform/EmojiAtlas.h"

namespace platform {

bool EmojiAtlas::Fits(const Page& page, int w, int h) const {
    const bool sameRow = page.x + w <= kPageSize && page.y + h <= kPageSize;
    const bool nextRow = w <= kPageSize && page.y + page.rowHeight + kGap + h <= kPageSize;
    return sameRow || nextRow;
}

EmojiAtlas::Page* EmojiAtlas::NewPage() {
    SdlPtr<SDL_Texture> tex(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize));
    if (!tex) {
        return nullptr;
    }
    // A fresh texture holds anything; the gaps between cells must be transparent.
    const std::vector<Uint32> clear(size_t(kPageSize) * kPageSize, 0);
    SDL_UpdateTexture(tex.get(), nullptr, clear.data(), kPageSize * 4);
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    pages_.push_back({std::move(tex), kGap, kGap, 0});
    return &pages_.back();
}

std::optional<EmojiAtlas::Cell> EmojiAtlas::Add(SDL_Surface* emoji) {
    const int w = emoji->w, h = emoji->h;
    if (w + 2 * kGap > kPageSize || h + 2 * kGap > kPageSize) {
        return std::nullopt;
    }
    Page* page =
        pages_.empty() || !Fits(pages_.back(), w + kGap, h + kGap) ? NewPage() : &pages_.back();
    if (!page) {
        return std::nullopt;
    }
    // At x 450 a picture 64 wide needs 516 of 512 texels, so it starts a new row at x 2, below the
    // tallest picture of this one.
    if (page->x + w + kGap > kPageSize) {
        page->x = kGap;
        page->y += page->rowHeight + kGap;
        page->rowHeight = 0;
    }
    // SDL_UpdateTexture converts nothing, so the pixels must already be in the page's format.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(emoji, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        return std::nullopt;
    }
    const SDL_Rect rect{page->x, page->y, w, h};
    SDL_UpdateTexture(page->texture.get(), &rect, argb->pixels, argb->pitch);
    SDL_FreeSurface(argb);
    page->x += w + kGap;
    page->rowHeight = std::max(page->rowHeight, h);
    return Cell{page->texture.get(), rect};
}

} // namespace platform
