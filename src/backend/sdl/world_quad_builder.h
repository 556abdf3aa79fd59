#pragma once
// Turns the frame's sprites (SpriteRenderer) and 3D texts (TextMesh) into textured, blended
// triangles in world space, drawn after the opaque meshes with the depth test on and depth writes
// off. They lie in their object's XY plane, seen from its -Z side the way a quad mesh is (x right,
// y up, centred on the object), so the object's rotation turns them; an item marked `faceCamera`
// is turned towards the camera instead, upright on the screen, at the object's position and scale.
//
// Order: by sorting order, then farthest first, so blended edges mix with what lies behind them.
// Items of one kind share a batch (one draw call) wherever that changes the order of no two items
// that may cover one pixel (draw_order_batches.h): a crowd of pickups with their icons and counts
// costs a handful of draw calls. Texts use the UI's glyph atlas, sprites the UI's sprite atlas, so
// nothing is rasterised twice.

#include "platform/render/render_frame.h"

#include <cstdint>
#include <vector>

namespace kaltor::sdl {

class FontLibrary;
class SpriteAtlas;

enum class WorldQuadFill : uint8_t {
    Glyph,   // the colour, its alpha times the glyph atlas's coverage
    Sprite,  // the colour times the sprite atlas's texel
};

struct WorldVertex {
    float x, y, z;  // world space
    float u, v;
    float r, g, b, a;
};

struct WorldQuadBatch {
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    WorldQuadFill fill = WorldQuadFill::Sprite;
};

struct WorldQuadGeometry {
    std::vector<WorldVertex> vertices;  // triangles
    std::vector<WorldQuadBatch> batches;
};

// What the builder needs of the camera: its view (world to camera space, x right, y up, z forward)
// and how many pixels one world unit covers at a depth of one unit (the window's height over the
// projection's vertical extent), so glyphs are rasterised at the size they show.
struct WorldQuadCamera {
    glm::mat4 view{1.0f};
    float pixelsPerUnitAtDepthOne = 1;
    float nearClip = 0.3f;
    // How many of those pixels one pixel of the target drawn into spans (2 when the scene is drawn
    // at half the window's size): pieces nearer than that may share a pixel.
    float targetPixel = 1;
};

// A text line is TextMesh::characterSize world units tall (the UI's 1.2 em) before the object's
// scale; lines break at "\n" ("\r" is ignored) and each is centred, the block centred on the object.
void BuildWorldQuads(const std::vector<platform::RenderItem>& items, const WorldQuadCamera& camera,
                     FontLibrary& fonts, SpriteAtlas& sprites, WorldQuadGeometry& out);

}  // namespace kaltor::sdl
