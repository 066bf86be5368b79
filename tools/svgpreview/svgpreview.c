/* svgpreview: rasterise SVG art the same way the game does (SDL2_image's
 * nanosvg at the drawn size) and save PNGs, so art can be checked without
 * starting the game.
 *
 *   svgpreview in.svg out.png|out.bmp [WxH]
 *   svgpreview -sheet out.png [-bg RRGGBB] [-w WIDTH] item...
 *
 * A sheet item is  file.svg[:WxH[:RRGGBB]]  -- the optional colour multiplies
 * the image like the game's tinting; a fourth field  :B  draws the picture
 * nine-sliced to WxH from its natural size with B-pixel corners, as the game
 * stretches panels and buttons. The item "/" starts a new row, and an
 * item written  +DX,DY,file.svg...  is drawn over the previous cell at that
 * offset (e.g. pips over a tile face) instead of taking a cell of its own.
 * Build: cc svgpreview.c $(pkg-config --cflags --libs sdl2 SDL2_image)
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { PAD = 12 };

static SDL_Surface* load_svg(const char* path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw) {
        fprintf(stderr, "cannot open %s\n", path);
        return NULL;
    }
    SDL_Surface* s = (w > 0 && h > 0) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!s) {
        fprintf(stderr, "cannot rasterise %s: %s\n", path, IMG_GetError());
        return NULL;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

/* Stretches src to w x h keeping b-pixel corners unscaled. */
static SDL_Surface* nine_slice(SDL_Surface* src, int w, int h, int b) {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    const int sx[4] = {0, b, src->w - b, src->w}, sy[4] = {0, b, src->h - b, src->h};
    const int dx[4] = {0, b, w - b, w}, dy[4] = {0, b, h - b, h};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            SDL_Rect from = {sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]};
            SDL_Rect to = {dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]};
            SDL_BlitScaled(src, &from, dst, &to);
        }
    SDL_FreeSurface(src);
    return dst;
}

/* Parses "file.svg[:WxH[:RRGGBB[:B]]]" into its parts; tint stays white if absent. */
static SDL_Surface* load_item(const char* item, Uint32* tint) {
    char path[1024];
    int w = 0, h = 0, border = 0;
    snprintf(path, sizeof path, "%s", item);
    *tint = 0xFFFFFF;
    char* size = strchr(path, ':');
    if (size) {
        *size++ = '\0';
        char* col = strchr(size, ':');
        if (col) {
            *col++ = '\0';
            char* b = strchr(col, ':');
            if (b)
                border = atoi(b + 1);
            *tint = (Uint32)strtoul(col, NULL, 16);
        }
        if (sscanf(size, "%dx%d", &w, &h) != 2)
            w = h = 0;
    }
    if (border > 0) {
        SDL_Surface* s = load_svg(path, 0, 0);
        return s ? nine_slice(s, w, h, border) : NULL;
    }
    return load_svg(path, w, h);
}

static int single(const char* in, const char* out, const char* size) {
    int w = 0, h = 0;
    if (size && sscanf(size, "%dx%d", &w, &h) != 2)
        w = h = 0;
    SDL_Surface* s = load_svg(in, w, h);
    if (!s)
        return 1;
    /* A .bmp is written uncompressed: the game loads it several times faster than a PNG. */
    const size_t n = strlen(out);
    int rc = n > 4 && !strcmp(out + n - 4, ".bmp") ? SDL_SaveBMP(s, out) : IMG_SavePNG(s, out);
    SDL_FreeSurface(s);
    return rc == 0 ? 0 : 1;
}

typedef struct {
    SDL_Surface* img;
    Uint32 tint;
    int x, y;
} Cell;

typedef struct {
    int x, y, rowh, width, last_x;
} Layout;

/* Loads one sheet item and places it: flowing left to right, wrapping at maxw,
 * or over the previous cell for "+DX,DY," overlays. */
static void place(const char* item, Cell* cell, Layout* lay, int maxw) {
    if (!strcmp(item, "/")) {
        lay->x = PAD, lay->y += lay->rowh + PAD, lay->rowh = 0;
        return;
    }
    int dx, dy, skip = 0;
    if (sscanf(item, "+%d,%d,%n", &dx, &dy, &skip) == 2 && skip > 0) {
        cell->img = load_item(item + skip, &cell->tint);
        cell->x = lay->last_x + dx, cell->y = lay->y + dy;
        return;
    }
    cell->img = load_item(item, &cell->tint);
    if (!cell->img)
        return;
    int w = cell->img->w, h = cell->img->h;
    if (lay->x > PAD && lay->x + w + PAD > maxw)
        lay->x = PAD, lay->y += lay->rowh + PAD, lay->rowh = 0;
    cell->x = lay->last_x = lay->x, cell->y = lay->y;
    lay->x += w + PAD;
    lay->rowh = h > lay->rowh ? h : lay->rowh;
    lay->width = lay->x > lay->width ? lay->x : lay->width;
}

static void blit_tinted(Cell* cell, SDL_Surface* dst) {
    Uint32 t = cell->tint;
    SDL_SetSurfaceColorMod(cell->img, t >> 16, (t >> 8) & 255, t & 255);
    SDL_SetSurfaceBlendMode(cell->img, SDL_BLENDMODE_BLEND);
    SDL_Rect r = {cell->x, cell->y, cell->img->w, cell->img->h};
    SDL_BlitSurface(cell->img, NULL, dst, &r);
}

static int sheet(int argc, char** argv) {
    Uint32 bg = 0x4A7A5A;
    int maxw = 1400, first = 3;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (!strcmp(argv[first], "-bg"))
            bg = (Uint32)strtoul(argv[first + 1], NULL, 16);
        else if (!strcmp(argv[first], "-w"))
            maxw = atoi(argv[first + 1]);
    }
    int n = argc - first;
    Cell* cells = calloc((size_t)n, sizeof *cells);
    Layout lay = {PAD, PAD, 0, 0, PAD};
    for (int i = 0; i < n; ++i)
        place(argv[first + i], &cells[i], &lay, maxw);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, lay.width, lay.y + lay.rowh + PAD, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(dst, NULL, SDL_MapRGBA(dst->format, bg >> 16, (bg >> 8) & 255, bg & 255, 255));
    for (int i = 0; i < n; ++i)
        if (cells[i].img) {
            blit_tinted(&cells[i], dst);
            SDL_FreeSurface(cells[i].img);
        }
    free(cells);
    int rc = IMG_SavePNG(dst, argv[2]);
    SDL_FreeSurface(dst);
    return rc == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc >= 3 && !strcmp(argv[1], "-sheet"))
        return sheet(argc, argv);
    if (argc >= 3)
        return single(argv[1], argv[2], argc > 3 ? argv[3] : NULL);
    fprintf(stderr,
            "usage: %s in.svg out.png [WxH]\n"
            "       %s -sheet out.png [-bg RRGGBB] [-w WIDTH] file.svg[:WxH[:RRGGBB[:B]]] | "
            "+DX,DY,file... | / ...\n",
            argv[0], argv[0]);
    return 2;
}
