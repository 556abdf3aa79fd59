#pragma once
// The UI's fonts: DejaVu Sans for Latin text and WenQuanYi Micro Hei for the characters DejaVu
// lacks (Chinese above all), read with stb_truetype. Glyphs are rasterised only when first drawn,
// into one coverage atlas, at a few fixed pixel sizes ("buckets") and scaled to the size asked
// for, so start-up costs nothing per character and the atlas stays small.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kaltor::sdl {

struct FontFiles {
    std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string fallback = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

// Where a glyph sits in the atlas and where to put it, in ems relative to the pen on the baseline
// (x right, y down).
struct AtlasGlyph {
    bool visible = false;  // false for spaces and for glyphs that did not fit the atlas
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class FontLibrary {
public:
    static constexpr int kAtlasSize = 2048;
    static constexpr int kSizeBuckets[] = {16, 32, 64};

    // Null, with what went wrong in `error`, when the Latin font cannot be read. A missing
    // fallback font is only a warning: those characters then draw as DejaVu's missing-glyph box.
    static std::unique_ptr<FontLibrary> Load(const FontFiles& files, std::string& error);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool hasFallback() const { return fonts_.size() > 1; }
    // In ems; bold text is set a little wider, as it is drawn.
    float AdvanceEm(char32_t cp, bool bold) const;
    float ascentEm() const { return ascentEm_; }
    float descentEm() const { return descentEm_; }  // negative: below the baseline

    // The glyph rasterised at the bucket that suits `pixelSize`, rasterising it now if needed.
    const AtlasGlyph& Glyph(char32_t cp, float pixelSize);
    // A texel that is fully covered, for plain coloured quads drawn with the same texture.
    float solidU() const { return 1.5f / kAtlasSize; }
    float solidV() const { return 1.5f / kAtlasSize; }

    // The coverage atlas, one byte a texel, and the rows changed since the last MarkUploaded.
    const std::vector<uint8_t>& atlasPixels() const { return atlas_; }
    int dirtyRowBegin() const { return dirtyBegin_; }
    int dirtyRowEnd() const { return dirtyEnd_; }
    void MarkUploaded() { dirtyBegin_ = dirtyEnd_ = 0; }
    // When the atlas filled up, starts it over so the glyphs of the next frame fit again.
    void StartOverIfFull();
    size_t glyphsRasterised() const { return glyphs_.size(); }

private:
    struct Font;
    struct Source {
        int font = 0;
        int glyph = 0;
        float advanceEm = 0;
    };
    FontLibrary() = default;
    const Source& SourceOf(char32_t cp) const;
    void ResetAtlas();

    std::vector<std::unique_ptr<Font>> fonts_;
    float ascentEm_ = 0.8f, descentEm_ = -0.2f;
    mutable std::unordered_map<char32_t, Source> sources_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;  // code point and bucket
    std::vector<uint8_t> atlas_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
};

}  // namespace kaltor::sdl
