/*
 * Finds five font files, maps them into memory and opens them through SDL_ttf. Open loads each
 * face once as a probe; Get opens and caches other sizes over the same mapping, and FaceFor asks a
 * probe whether the UI face covers a text. Fonts read straight from the mappings, so a mapping
 * must outlive the fonts opened on it.
 */
#include "platform/Fonts.h"
#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Mapped rather than read: the pages stay shared with the system's file cache and only those
// FreeType touches become resident, so the 11 MB emoji font costs the few glyphs drawn.
class FontLibrary::Mapping {
public:
    // A failure here, an empty file included, leaves data_ null and throws nothing; Stream then
    // returns null and Load reports the error. The size test is needed because mmap refuses a
    // length of zero.
    explicit Mapping(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = p;
                size_ = size_t(st.st_size);
            }
        }
        if (fd >= 0) {
            close(fd); // the mapping keeps the file
        }
    }
    ~Mapping() {
        if (data_) {
            munmap(data_, size_);
        }
    }
    // A copy would unmap the same memory a second time.
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    // A fresh stream over the whole file, for TTF_OpenFontRW to own; null when unmapped.
    SDL_RWops* Stream() const { return data_ ? SDL_RWFromConstMem(data_, int(size_)) : nullptr; }

private:
    void* data_ = nullptr;
    size_t size_ = 0;
};

namespace {

struct FontSpec {
    const char* file;
    const char* systemDir;
};

bool FileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Locate(const std::string& assetsDir, const FontSpec& font,
                                  bool searchSystem) {
    if (!assetsDir.empty()) {
        const std::string bundled = assetsDir + "/fonts/" + font.file;
        if (FileExists(bundled)) {
            return bundled;
        }
    }
    const std::string system = std::string(font.systemDir) + "/" + font.file;
    if (searchSystem && FileExists(system)) {
        return system;
    }
    return std::nullopt;
}

// These are skipped when choosing a face, so a font without a glyph for a line break is not
// rejected for it.
bool IsLayoutCharacter(char32_t c) {
    return c == U' ' || c == U'\n' || c == U'\r' || c == U'\t';
}

} // namespace

std::optional<FontFiles> FindFontFiles(const std::string& assetsDir, std::string* error,
                                       bool searchSystem) {
    static constexpr const char* kComfortaa = "/usr/share/fonts/truetype/comfortaa";
    static constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* kNoto = "/usr/share/fonts/truetype/noto";
    // The order must match the FontFiles initialiser at the end, which takes the found paths by
    // position.
    const FontSpec specs[] = {{"Comfortaa-Regular.ttf", kComfortaa},
                              {"Comfortaa-Bold.ttf", kComfortaa},
                              {"DejaVuSans.ttf", kDejaVu},
                              {"DejaVuSans-Bold.ttf", kDejaVu},
                              {"NotoColorEmoji.ttf", kNoto}};
    std::string found[5];
    for (int i = 0; i < 5; ++i) {
        auto path = Locate(assetsDir, specs[i], searchSystem);
        if (!path) {
            if (error) {
                *error = std::string("missing font file: ") + specs[i].file + " (looked in " +
                         (assetsDir.empty() ? std::string() : assetsDir + "/fonts ") +
                         (searchSystem ? specs[i].systemDir : "") + ")";
            }
            return std::nullopt;
        }
        found[i] = *path;
    }
    return FontFiles{found[0], found[1], found[2], found[3], found[4]};
}

// Bad input does not stop the decoding: a byte that begins no valid sequence becomes U+FFFD. Each
// character uses at least one byte, so the reserved size is enough.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The leading bits give the number of bytes to follow: 0xC3 >> 5 is 6, so one. A stray
        // continuation byte such as 0xA9 matches no case and gives -1.
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload. For C3 A9 it is 0x1F, leaving 3; the loop then
        // makes 3 << 6 | 0x29, which is U+00E9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            ok = ok && (cont >> 6) == 2;
            c = (c << 6) | (cont & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // After a bad continuation only the lead byte is skipped, so C3 41 gives U+FFFD and then
        // the letter A.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::unique_ptr<FontLibrary> FontLibrary::Open(const FontFiles& files, std::string* error) {
    std::unique_ptr<FontLibrary> lib(new FontLibrary());
    if (TTF_Init() != 0) {
        if (error) {
            *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        }
        return nullptr;
    }
    // Set before the faces load, so that the destructor also shuts SDL_ttf down when a load fails.
    lib->ttfStarted_ = true;
    // The order must follow the Face enum, because the loop casts the index to a Face.
    const std::string* paths[kFaces] = {&files.ui, &files.uiBold, &files.fallback,
                                        &files.fallbackBold, &files.emoji};
    for (int i = 0; i < kFaces; ++i) {
        if (!lib->Load(static_cast<Face>(i), *paths[i], error)) {
            return nullptr;
        }
    }
    return lib;
}

FontLibrary::FontLibrary() = default;

bool FontLibrary::Load(Face face, const std::string& path, std::string* error) {
    const int i = static_cast<int>(face);
    data_[i] = std::make_unique<Mapping>(path);
    const int probeSize = face == Face::Emoji ? kEmojiPixels : 16;
    if (SDL_RWops* stream = data_[i]->Stream()) {
        // The 1 gives the stream to SDL_ttf, which closes it with the font; the mapped memory
        // stays with the Mapping.
        probe_[i].reset(TTF_OpenFontRW(stream, 1, probeSize));
    }
    if (!probe_[i]) {
        if (error) {
            *error = "cannot read font file: " + path;
        }
        return false;
    }
    return true;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit and while their mappings still exist.
    sized_.clear();
    for (auto& p : probe_) {
        p.reset();
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
}

// The library keeps ownership of the returned font. A later call may close it when the cache is
// emptied, so callers must not hold on to it.
TTF_Font* FontLibrary::Get(Face face, int pixels) {
    // Emoji requests of every size share one cache entry. Other sizes are limited, so 0 opens at 1
    // and 5000 at 1024.
    pixels = face == Face::Emoji ? kEmojiPixels : std::clamp(pixels, 1, 1024);
    const auto key = std::make_pair(face, pixels);
    if (auto it = sized_.find(key); it != sized_.end()) {
        return it->second.get();
    }
    // Animated labels can ask for many sizes; start over rather than grow without bound.
    if (sized_.size() >= kMaxOpenSizes) {
        sized_.clear();
    }
    TTF_Font* font = TTF_OpenFontRW(data_[static_cast<int>(face)]->Stream(), 1, pixels);
    if (!font) {
        // The probe has another size but still draws text. It is not cached under this key, so the
        // next call tries again.
        return probe_[static_cast<int>(face)].get();
    }
    sized_.emplace(key, SdlPtr<TTF_Font>(font));
    return font;
}

// One missing glyph moves the whole text to the fallback, so a label never mixes the two faces.
// Empty text stays with the UI face.
Face FontLibrary::FaceFor(std::string_view text, engine::FontStyle style) const {
    const bool bold = style == engine::FontStyle::Bold;
    const Face ui = bold ? Face::UiBold : Face::Ui;
    TTF_Font* probe = probe_[static_cast<int>(ui)].get();
    for (char32_t c : DecodeUtf8(text)) {
        if (!IsLayoutCharacter(c) && !TTF_GlyphIsProvided32(probe, static_cast<Uint32>(c))) {
            return bold ? Face::FallbackBold : Face::Fallback;
        }
    }
    return ui;
}

} // namespace platform
