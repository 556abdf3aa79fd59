/*
 * Keeps the CPU-side glyph and sprite atlases copied into two textures, sending just the parts
 * that changed. Create allocates the glyph texture at once, while the sprite texture waits for the
 * first cell to upload. Upload has to run before the draws that sample new glyphs or cells, and
 * Bind before a pass that reads them. The two private uploads bind to whichever unit is active, so
 * Upload selects the unit before each call.
 */
#include "backend/sdl/gl_atlas_textures.h"

#include <vector>

namespace kaltor::sdl {

namespace {

// Acts on the texture currently bound. These textures have one level, and GL's default minifying
// filter expects mipmaps, so without the linear one they would be incomplete.
void SmoothAndClamped(GlApi& gl) {
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

std::unique_ptr<GlAtlasTextures> GlAtlasTextures::Create(GlApi& gl) {
    std::unique_ptr<GlAtlasTextures> t(new GlAtlasTextures(gl));
    gl.GenTextures(1, &t->glyphs_);
    gl.BindTexture(GL_TEXTURE_2D, t->glyphs_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontLibrary::kAtlasSize, FontLibrary::kAtlasSize, 0, GL_RED,
                  GL_UNSIGNED_BYTE, nullptr);
    SmoothAndClamped(gl);
    return t;
}

GlAtlasTextures::~GlAtlasTextures() {
    gl_.DeleteTextures(1, &glyphs_);
    if (sprites_) gl_.DeleteTextures(1, &sprites_);
}

void GlAtlasTextures::UploadGlyphs(FontLibrary& fonts) {
    if (fonts.dirtyRowEnd() <= fonts.dirtyRowBegin()) return;
    gl_.BindTexture(GL_TEXTURE_2D, glyphs_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int begin = fonts.dirtyRowBegin();
    // Sends whole rows, one byte per texel: dirty rows 10 up to 14 send four rows, read from 10 *
    // kAtlasSize bytes into the atlas.
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, FontLibrary::kAtlasSize, fonts.dirtyRowEnd() - begin,
                      GL_RED, GL_UNSIGNED_BYTE,
                      fonts.atlasPixels().data() + static_cast<size_t>(begin) * FontLibrary::kAtlasSize);
    fonts.MarkUploaded();
}

void GlAtlasTextures::UploadSprites(SpriteAtlas& sprites) {
    std::vector<SpriteAtlas::Upload> uploads = sprites.TakeUploads();
    if (uploads.empty()) return;
    if (!sprites_) {
        gl_.GenTextures(1, &sprites_);
        gl_.BindTexture(GL_TEXTURE_2D, sprites_);
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteAtlas::kAtlasSize, SpriteAtlas::kAtlasSize, 0,
                       GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SmoothAndClamped(gl_);
    }
    gl_.BindTexture(GL_TEXTURE_2D, sprites_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const SpriteAtlas::Upload& up : uploads)
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, up.x, up.y, SpriteAtlas::kCellSize, SpriteAtlas::kCellSize,
                          GL_RGBA, GL_UNSIGNED_BYTE, up.pixels.data());
}

void GlAtlasTextures::Upload(FontLibrary& fonts, SpriteAtlas& sprites) {
    gl_.ActiveTexture(GL_TEXTURE1);
    UploadSprites(sprites);
    // UploadSprites returns before binding when there is nothing new, so the binding is made here
    // regardless. Until a first sprite exists the name is 0, which leaves unit 1 without a
    // texture.
    gl_.BindTexture(GL_TEXTURE_2D, sprites_);
    gl_.ActiveTexture(GL_TEXTURE0);
    UploadGlyphs(fonts);
}

void GlAtlasTextures::Bind() const {
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, sprites_);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, glyphs_);
}

}  // namespace kaltor::sdl
