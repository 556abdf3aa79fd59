/*
 * Loads the fonts, finds which one has each character, and rasterises glyphs on demand into a
 * shared atlas, packed left to right on shelves. Glyph asks SourceOf for the font and glyph index,
 * then draws at a bucket size and widens the dirty rows so the caller knows what to upload. Once
 * the atlas is full, new glyphs come back invisible until StartOverIfFull clears it. The choices
 * SourceOf remembers survive that reset, while the rasterised glyphs are dropped.
 */
#include "backend/sdl/font_library.h"

#include "platform/log.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace kaltor::sdl {

namespace {

// How much wider bold text is set; the renderer draws bold as two copies this far apart.
constexpr float kBoldExtraEm = 0.04f;
// The solid block in the atlas corner that plain quads sample.
constexpr int kSolidBlock = 4;

// An empty file counts as unread, so the parser is handed at least one byte.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

struct FontLibrary::Font {
    // `info` keeps a pointer into these bytes, so they must stay unchanged as long as the font is
    // used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0;  // font units to ems
};

// Defined here because destroying `fonts_` needs the complete Font type.
FontLibrary::~FontLibrary() = default;

std::unique_ptr<FontLibrary> FontLibrary::Load(const FontFiles& files, std::string& error) {
    std::unique_ptr<FontLibrary> lib(new FontLibrary());
    // Latin goes first so that it becomes font 0, which SourceOf searches first and falls back to.
    for (const std::string* path : {&files.latin, &files.fallback}) {
        auto font = std::make_unique<Font>();
        bool read = ReadFile(*path, font->data);
        int offset = read ? stbtt_GetFontOffsetForIndex(font->data.data(), 0) : -1;
        bool parsed = offset >= 0 && stbtt_InitFont(&font->info, font->data.data(), offset) != 0;
        if (!parsed) {
            if (path == &files.latin) {
                error = "the UI font " + *path +
                        (read ? " is not a font stb_truetype can read" : " could not be read") +
                        "; install fonts-dejavu-core (scripts/install-deps.sh does)";
                return nullptr;
            }
            platform::LogWarning(
                "the fallback font {} is missing or unreadable, so Chinese text shows as boxes; install "
                "fonts-wqy-microhei (scripts/install-deps.sh does)",
                *path);
            continue;
        }
        // At one pixel per em the scale is ems per font unit: with 2048 units to the em, an
        // advance of 1024 becomes 0.5.
        font->emScale = stbtt_ScaleForMappingEmToPixels(&font->info, 1.0f);
        lib->fonts_.push_back(std::move(font));
    }
    const Font& latin = *lib->fonts_.front();
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&latin.info, &ascent, &descent, &gap);
    lib->ascentEm_ = static_cast<float>(ascent) * latin.emScale;
    lib->descentEm_ = static_cast<float>(descent) * latin.emScale;
    lib->ResetAtlas();
    return lib;
}

const FontLibrary::Source& FontLibrary::SourceOf(char32_t cp) const {
    auto found = sources_.find(cp);
    if (found != sources_.end()) return found->second;
    Source s;  // font 0, glyph 0: the Latin font's missing-glyph box
    for (size_t i = 0; i < fonts_.size(); ++i) {
        int glyph = stbtt_FindGlyphIndex(&fonts_[i]->info, static_cast<int>(cp));
        if (glyph != 0) {
            s.font = static_cast<int>(i);
            s.glyph = glyph;
            break;
        }
    }
    int advance = 0, bearing = 0;
    const Font& f = *fonts_[static_cast<size_t>(s.font)];
    stbtt_GetGlyphHMetrics(&f.info, s.glyph, &advance, &bearing);
    s.advanceEm = static_cast<float>(advance) * f.emScale;
    // Kept even for characters no font has, so the search runs once per character; references into
    // the map survive later insertions.
    return sources_.emplace(cp, s).first->second;
}

float FontLibrary::AdvanceEm(char32_t cp, bool bold) const {
    if (cp == U'\n' || cp == U'\r') return 0;
    return SourceOf(cp).advanceEm + (bold ? kBoldExtraEm : 0.0f);
}

const AtlasGlyph& FontLibrary::Glyph(char32_t cp, float pixelSize) {
    size_t bucket = 0;
    // Picks the smallest bucket not below the wanted size, or else the largest: 20 gives 32, 100
    // gives 64.
    while (bucket + 1 < std::size(kSizeBuckets) && static_cast<float>(kSizeBuckets[bucket]) < pixelSize)
        ++bucket;
    uint64_t key = (static_cast<uint64_t>(cp) << 8) | bucket;
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;

    AtlasGlyph g;
    const Source& s = SourceOf(cp);
    const Font& f = *fonts_[static_cast<size_t>(s.font)];
    auto px = static_cast<float>(kSizeBuckets[bucket]);
    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, px);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, s.glyph, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0 && w + 2 <= kAtlasSize && !full_) {
        // No room left on this row: the next shelf starts below the tallest glyph of this one.
        if (shelfX_ + w + 2 > kAtlasSize) {
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + 2 > kAtlasSize) {
            full_ = true;
            platform::LogOnce(platform::LogLevel::Warning, "font-atlas-full",
                              "the glyph atlas is full; it starts over next frame (some text may be missing "
                              "for one frame)");
        } else {
            int ax = shelfX_ + 1, ay = shelfY_ + 1;  // one empty texel around keeps filtering clean
            stbtt_MakeGlyphBitmap(&f.info,
                                  &atlas_[static_cast<size_t>(ay) * kAtlasSize + static_cast<size_t>(ax)], w,
                                  h, kAtlasSize, scale, scale, s.glyph);
            shelfX_ += w + 2;
            shelfHeight_ = std::max(shelfHeight_, h + 2);
            // An end of 0 means nothing is dirty yet; taking the minimum then would stretch the
            // range up to row 0.
            dirtyBegin_ = dirtyEnd_ == 0 ? ay : std::min(dirtyBegin_, ay);
            dirtyEnd_ = std::max(dirtyEnd_, ay + h);
            const auto size = static_cast<float>(kAtlasSize);
            g.visible = true;
            g.u0 = static_cast<float>(ax) / size;
            g.v0 = static_cast<float>(ay) / size;
            g.u1 = static_cast<float>(ax + w) / size;
            g.v1 = static_cast<float>(ay + h) / size;
            // Dividing by the bucket size turns pixels into ems, so the quad fits whatever size
            // the text is drawn at.
            g.x0 = static_cast<float>(x0) / px;
            g.y0 = static_cast<float>(y0) / px;
            g.x1 = static_cast<float>(x1) / px;
            g.y1 = static_cast<float>(y1) / px;
        }
    }
    // A glyph that did not fit is not remembered, so it is tried again after the atlas starts over.
    if (!g.visible && full_) {
        static const AtlasGlyph kNone;
        return kNone;
    }
    return glyphs_.emplace(key, g).first->second;
}

void FontLibrary::StartOverIfFull() {
    // A reset invalidates references and atlas coordinates obtained from Glyph, so call this
    // between frames.
    if (full_) ResetAtlas();
}

void FontLibrary::ResetAtlas() {
    atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    // solidU and solidV point at the centre of texel 1, whose neighbours are filled too, so
    // filtering still gives full coverage.
    for (int y = 0; y < kSolidBlock; ++y)
        for (int x = 0; x < kSolidBlock; ++x)
            atlas_[static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x)] = 255;
    glyphs_.clear();
    shelfX_ = kSolidBlock + 1;
    shelfY_ = 0;
    // Tall enough that the next shelf starts below the solid block.
    shelfHeight_ = kSolidBlock + 1;
    full_ = false;
    dirtyBegin_ = 0;
    // The whole atlas must be uploaded again, since the old texels were cleared.
    dirtyEnd_ = kAtlasSize;
}

}  // namespace kaltor::sdl
