#pragma once
// The GLSL of every program the renderer links, each stage a whole source ready for LinkProgram.
// The world's shaders that fade into fog compose one shared fog snippet, so meshes, ribbons and the
// world's sprites and texts fade by the same sums and can never drift apart.

#include "backend/sdl/ui_geometry_builder.h"
#include "backend/sdl/world_quad_builder.h"

#include <cstddef>
#include <string>

namespace kaltor::sdl {

struct ShaderSources {
    std::string vertex;
    std::string fragment;
};

inline constexpr size_t kUiFillCount = static_cast<size_t>(UiFill::Sprite) + 1;
inline constexpr size_t kWorldQuadFillCount = static_cast<size_t>(WorldQuadFill::Sprite) + 1;

// Instanced shapes, lit and fogged per vertex; the fragment stage writes the colour it is given.
ShaderSources MeshShaders();
// Trails and lines: coloured ribbons in world space, fogged per vertex as the meshes are.
ShaderSources LineShaders();
// Sprites and texts standing in the world, one program per fill.
ShaderSources WorldQuadShaders(WorldQuadFill fill);
// The UI in window pixels, one program per fill.
ShaderSources UiShaders(UiFill fill);
// The offscreen scene stretched over rectangles of the window.
ShaderSources StretchShaders();

}  // namespace kaltor::sdl
