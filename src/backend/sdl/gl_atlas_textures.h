#pragma once
// The two atlases as GL textures: the glyphs (one coverage channel) and the sprites (RGBA). Both
// serve the world's texts and sprites as well as the UI's, always on the same units: the glyphs on
// unit 0, the sprites on unit 1. Only the SDL backend's .cpp files include this.

#include "backend/sdl/font_library.h"
#include "backend/sdl/gl_api.h"
#include "backend/sdl/sprite_atlas.h"

#include <memory>

namespace kaltor::sdl {

class GlAtlasTextures {
public:
    static std::unique_ptr<GlAtlasTextures> Create(GlApi& gl);
    ~GlAtlasTextures();
    GlAtlasTextures(const GlAtlasTextures&) = delete;
    GlAtlasTextures& operator=(const GlAtlasTextures&) = delete;

    // Copies the rows of glyphs and the sprite cells made since the last upload; leaves unit 0
    // active.
    void Upload(FontLibrary& fonts, SpriteAtlas& sprites);
    // Binds both to their units for a pass that reads them; leaves unit 0 active.
    void Bind() const;

private:
    explicit GlAtlasTextures(GlApi& gl) : gl_(gl) {}
    void UploadGlyphs(FontLibrary& fonts);
    void UploadSprites(SpriteAtlas& sprites);

    GlApi& gl_;
    GLuint glyphs_ = 0;
    GLuint sprites_ = 0;  // made when the first sprite is drawn
};

}  // namespace kaltor::sdl
