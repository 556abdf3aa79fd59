#include "backend/sdl/gl_shaders.h"

#include <initializer_list>
#include <string_view>

namespace kaltor::sdl {

namespace {

constexpr std::string_view kVersion = "#version 330 core\n";

// Squared fog is exp(-(density * distance)²), taken as density² times the squared distance, with
// no square root. A density of 0 (the world has no fog) leaves every colour as it is.
constexpr std::string_view kFog = R"(uniform vec3 uFogColor;
uniform float uFogDensity;
float FogVisibility(vec3 eye) {
    return exp(-uFogDensity * uFogDensity * dot(eye, eye));
}
vec3 Fogged(vec3 colour, float visibility) {
    return mix(uFogColor, colour, visibility);
}
)";

// Window pixels (origin top left, y down) to clip space. The UI and the scene's stretch both place
// their rectangles by it, so an edge they share gives each pixel to exactly one of the two.
constexpr std::string_view kWindowPixels = R"(uniform vec2 uScreen;
vec4 ClipOfWindowPixel(vec2 p) {
    return vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

std::string Compose(std::initializer_list<std::string_view> parts) {
    std::string source(kVersion);
    for (std::string_view part : parts) source += part;
    return source;
}

// Light and fog are worked out per vertex: the shapes are low-poly and flat-coloured, so the
// picture hardly changes, and the software rasteriser then only interpolates a colour per pixel.
constexpr std::string_view kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iWorld;
layout(location = 6) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
out vec4 vColor;
void main() {
    vec4 world = iWorld * vec4(aPosition, 1.0);
    vec4 eye = uView * world;
    gl_Position = uProjection * eye;
    float diffuse = max(dot(normalize(mat3(iWorld) * aNormal), -uLightDirection), 0.0);
    vec3 lit = iColor.rgb * min(uAmbient + vec3(diffuse), vec3(1.0));
    vColor = vec4(Fogged(lit, FogVisibility(eye.xyz)), iColor.a);
}
)";

// A colour worked out per vertex, written as it is: the meshes' and the ribbons'.
constexpr std::string_view kVertexColourFragment = R"(in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

constexpr std::string_view kLineVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec4 vColor;
void main() {
    vec4 eye = uView * vec4(aPosition, 1.0);
    gl_Position = uProjection * eye;
    vColor = vec4(Fogged(aColor.rgb, FogVisibility(eye.xyz)), aColor.a);
}
)";

// The fog's share is worked out per vertex and the colour faded per pixel, after the texture
// read: a glyph's coverage or a sprite's texel decides the colour first. The share keeps the sum
// the world's sprites and texts were first drawn with, the distance squared through pow: it differs
// from FogVisibility's in the last bit for about a third of the vertices, and so would move a few
// of their pixels by one level.
constexpr std::string_view kWorldQuadVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vVisibility;
void main() {
    vec4 eye = uView * vec4(aPosition, 1.0);
    gl_Position = uProjection * eye;
    vUv = aUv;
    vColor = aColor;
    vVisibility = exp(-pow(uFogDensity * length(eye.xyz), 2.0));
}
)";

// One fragment stage per WorldQuadFill, in its order.
constexpr std::string_view kWorldQuadFragments[] = {
    R"(in vec2 vUv;
in vec4 vColor;
in float vVisibility;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vec4(Fogged(vColor.rgb, vVisibility), vColor.a * texture(uTexture, vUv).r);
}
)",
    R"(in vec2 vUv;
in vec4 vColor;
in float vVisibility;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    outColor = vec4(Fogged(c.rgb, vVisibility), c.a);
}
)"};
static_assert(std::size(kWorldQuadFragments) == kWorldQuadFillCount);

constexpr std::string_view kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = ClipOfWindowPixel(aPosition);
    vUv = aUv;
    vColor = aColor;
}
)";

// One fragment stage per UiFill, in its order: each without a branch and with at most one texture
// read, so a plain panel reads no texture at all.
constexpr std::string_view kUiFragments[] = {
    R"(in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)",
    R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)",
    R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vColor * texture(uTexture, vUv);
}
)"};
static_assert(std::size(kUiFragments) == kUiFillCount);

// The texture coordinates run with the window, so each rectangle is a plain copy or stretch of the
// scene (the rasteriser's fast path takes rectangles).
constexpr std::string_view kStretchVertex = R"(layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
    gl_Position = ClipOfWindowPixel(aPosition);
    vUv = vec2(aPosition.x / uScreen.x, 1.0 - aPosition.y / uScreen.y);
}
)";

constexpr std::string_view kStretchFragment = R"(in vec2 vUv;
uniform sampler2D uScene;
out vec4 outColor;
void main() {
    outColor = texture(uScene, vUv);
}
)";

}  // namespace

ShaderSources MeshShaders() {
    return {Compose({kFog, kMeshVertex}), Compose({kVertexColourFragment})};
}

ShaderSources LineShaders() {
    return {Compose({kFog, kLineVertex}), Compose({kVertexColourFragment})};
}

ShaderSources WorldQuadShaders(WorldQuadFill fill) {
    return {Compose({kFog, kWorldQuadVertex}),
            Compose({kFog, kWorldQuadFragments[static_cast<size_t>(fill)]})};
}

ShaderSources UiShaders(UiFill fill) {
    return {Compose({kWindowPixels, kUiVertex}), Compose({kUiFragments[static_cast<size_t>(fill)]})};
}

ShaderSources StretchShaders() {
    return {Compose({kWindowPixels, kStretchVertex}), Compose({kStretchFragment})};
}

}  // namespace kaltor::sdl
