/*
 * Draws a frame in two passes: the 3D world into an offscreen target at a chosen scale, then the
 * UI over the window at full size. Draw turns a RenderFrame into sorted instances, world quads and
 * line ribbons held in Impl, and Render uploads the atlases, draws them, stretches the result over
 * the window and puts the UI on top. Because that prepared data stays in Impl, SaveScreenshot can
 * run Render again without a new frame. Create must succeed first, and the calls that reach GL
 * need its context current.
 */
#include "backend/sdl/gl_renderer.h"

#include "backend/sdl/font_text_measurer.h"
#include "backend/sdl/gl_api.h"
#include "backend/sdl/gl_program.h"
#include "backend/sdl/instance_visibility.h"
#include "backend/sdl/line_strip_builder.h"
#include "backend/sdl/mesh_library.h"
#include "backend/sdl/scene_target.h"
#include "backend/sdl/sprite_atlas.h"
#include "backend/sdl/ui_geometry_builder.h"
#include "backend/sdl/world_quad_builder.h"
#include "platform/log.h"
#include "platform/render/projection.h"

#include <stb/stb_image_write.h>

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <initializer_list>
#include <unordered_map>

namespace kaltor::sdl {

namespace {

// Light and fog are worked out per vertex: the shapes are low-poly and flat-coloured, so the
// picture hardly changes, and the software rasteriser then only interpolates a colour per pixel.
// Squared fog is exp(-(density * distance)²), taken as density² times the squared distance, with
// no square root.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iWorld;
layout(location = 6) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 vColor;
void main() {
    vec4 world = iWorld * vec4(aPosition, 1.0);
    vec4 eye = uView * world;
    gl_Position = uProjection * eye;
    float diffuse = max(dot(normalize(mat3(iWorld) * aNormal), -uLightDirection), 0.0);
    vec3 lit = iColor.rgb * min(uAmbient + vec3(diffuse), vec3(1.0));
    float visibility = exp(-uFogDensity * uFogDensity * dot(eye.xyz, eye.xyz));
    vColor = vec4(mix(uFogColor, lit, visibility), iColor.a);
}
)";

// Serves both kMeshVertex and kLineVertex, so the two must go on writing a vec4 named `vColor`, or
// one of the programs no longer links.
const char* const kMeshFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

// Maps window pixels, counted from the top left, to GL's -1 to 1 range with y turned upside down.
// On an 800×600 screen the point (200, 150) becomes (-0.5, 0.5).
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// One fragment shader per UiFill, in its order.
const char* const kUiFragments[] = {
    R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)",
    R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)",
    R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vColor * texture(uTexture, vUv);
}
)"};
// Sizes the program and uniform arrays of Impl. A batch's fill is used as an index into them, so a
// new UiFill needs its shader at the matching place above.
constexpr size_t kUiFillCount = std::size(kUiFragments);

// Sprites and texts standing in the world: positioned in world space, fogged as the meshes are.
const char* const kWorldQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uFogDensity;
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

// One fragment shader per WorldQuadFill, in its order.
const char* const kWorldQuadFragments[] = {
    R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vVisibility;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
    outColor = vec4(mix(uFogColor, vColor.rgb, vVisibility), vColor.a * texture(uTexture, vUv).r);
}
)",
    R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vVisibility;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    outColor = vec4(mix(uFogColor, c.rgb, vVisibility), c.a);
}
)"};
// Likewise the bound for WorldQuadBatch::fill, which DrawWorldQuads uses as an index.
constexpr size_t kWorldQuadFillCount = std::size(kWorldQuadFragments);

// Trails and lines: plain coloured ribbons in world space, fogged as the meshes are.
const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 vColor;
void main() {
    vec4 eye = uView * vec4(aPosition, 1.0);
    gl_Position = uProjection * eye;
    float visibility = exp(-uFogDensity * uFogDensity * dot(eye.xyz, eye.xyz));
    vColor = vec4(mix(uFogColor, aColor.rgb, visibility), aColor.a);
}
)";

// Uniform locations belong to one program, so each fill keeps its own set. -1 is GL's answer for a
// uniform it does not find, and setting a value at -1 is silently ignored.
struct WorldQuadProgram {
    GLuint program = 0;
    GLint view = -1, projection = -1, fogDensity = -1, fogColor = -1;
};

constexpr int kInstanceFloats = 20;  // a world matrix and a colour

// One shape at one detail. The vertex array remembers the attribute layout and the index buffer;
// vertices and indices are filled once by MakeMeshes, while `instances` is refilled by DrawScene
// whenever the slot has something to draw.
struct MeshBuffers {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
};

// Each shape at each detail has its own buffers and instance list.
constexpr size_t kMeshSlotCount = static_cast<size_t>(kMeshShapeCount) * kMeshDetailCount;
// Lays the details of a shape side by side. With two details, shape 3 at detail 1 would be slot 3
// * 2 + 1 = 7, and MakeMeshes gets back from 7 with 7 / 2 = 3 and 7 % 2 = 1.
constexpr size_t MeshSlot(MeshShape shape, MeshDetail detail) {
    return static_cast<size_t>(shape) * kMeshDetailCount + static_cast<size_t>(detail);
}

}  // namespace

// The GL objects, plus what the last Draw prepared. The raw GL names here are freed by
// ~GlRenderer, not by a destructor of Impl, so a new one must be added there as well.
struct GlRenderer::Impl {
    // Borrowed: Create stores the address of its argument, so the window must outlive the
    // renderer.
    const SdlWindow* window = nullptr;
    GlApi gl;
    GLuint meshProgram = 0;
    std::array<GLuint, kUiFillCount> uiPrograms{};
    std::array<MeshBuffers, kMeshSlotCount> meshes{};
    GLuint uiVao = 0, uiBuffer = 0, atlas = 0;
    GLuint spriteTexture = 0;  // made when the first sprite is drawn
    SpriteAtlas sprites;
    // Starts without fonts; Create replaces it as soon as they are loaded.
    FontTextMeasurer measurer{nullptr};
    std::unique_ptr<SceneTarget> target;
    bool software = false;  // the driver rasterises on the processor
    float askedScale = 0;   // 0: AutomaticSceneScale
    float usedScale = 1;    // by the last Draw
    // Filled in Create by a braced list, so the order of these members matters there.
    struct {
        GLint view = -1, projection = -1, ambient = -1, lightDirection = -1, fogColor = -1, fogDensity = -1;
    } meshUniforms;
    std::array<GLint, kUiFillCount> uiScreenUniforms{};
    std::array<WorldQuadProgram, kWorldQuadFillCount> worldQuadPrograms{};
    GLuint worldQuadVao = 0, worldQuadBuffer = 0;

    // What the last Draw prepared, kept so a screenshot can draw it again.
    int width = 1, height = 1;
    platform::Color clear{0, 0, 0, 1};
    bool camera = false;
    glm::mat4 view{1.0f}, projection{1.0f};
    platform::RenderSettings settings;
    // Per slot, the sorted instances packed end to end, kInstanceFloats floats apiece, ready to be
    // copied to the GPU as they are.
    std::array<std::vector<float>, kMeshSlotCount> instances;
    struct SortedInstance {
        float depth;
        float floats[kInstanceFloats];
    };
    std::array<std::vector<SortedInstance>, kMeshSlotCount> sorting;  // kept to reuse its memory
    std::unordered_map<std::string, MeshShape> shapeByName;
    // Rebuilt between the two passes of a Draw, so while the scene is being drawn it still holds
    // the previous frame's UI.
    UiGeometry ui;
    std::vector<ScreenBox> covered;  // where the UI is opaque: the scene is not stretched there
    WorldQuadGeometry worldQuads;
    // Trails and lines, built by each Draw and kept for screenshots.
    std::vector<LineVertex> lines;
    GLuint lineProgram = 0, lineVao = 0, lineBuffer = 0;
    GLint lineView = -1, lineProjection = -1, lineFogColor = -1, lineFogDensity = -1;

    // Builds the vertex, index and instance buffers of each slot once. The instance buffer gets
    // its layout here and its contents in DrawScene.
    void MakeMeshes() {
        for (size_t s = 0; s < kMeshSlotCount; ++s) {
            MeshData data = BuildMesh(static_cast<MeshShape>(s / kMeshDetailCount),
                                      static_cast<MeshDetail>(s % kMeshDetailCount));
            MeshBuffers& m = meshes[s];
            MakeVertexArray(m.vao, m.vertices, sizeof(MeshVertex),
                            {{0, 3, 0}, {1, 3, offsetof(MeshVertex, normal)}});
            gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                          data.vertices.data(), GL_STATIC_DRAW);
            gl.GenBuffers(1, &m.indices);
            // The index buffer binding is recorded in the bound vertex array, which
            // MakeVertexArray left bound. That is why DrawScene need not bind indices again.
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                          data.indices.data(), GL_STATIC_DRAW);
            m.indexCount = static_cast<GLsizei>(data.indices.size());
            gl.GenBuffers(1, &m.instances);
            // An attribute takes its data from the buffer bound when its pointer is set. Locations
            // 0 and 1 already point into m.vertices, so this switch affects just the attributes
            // set below.
            gl.BindBuffer(GL_ARRAY_BUFFER, m.instances);
            const GLsizei stride = kInstanceFloats * sizeof(float);
            // A mat4 attribute takes up four locations, one per column, so the world matrix fills
            // 2 to 5 and the colour sits at 6. For the colour col is 4, which gives byte offset 4
            // * 4 * 4 = 64 within a stride of 80.
            for (GLuint col = 0; col < 5; ++col) {
                gl.EnableVertexAttribArray(2 + col);
                gl.VertexAttribPointer(
                    2 + col, 4, GL_FLOAT, GL_FALSE, stride,
                    reinterpret_cast<void*>(static_cast<uintptr_t>(col * 4 * sizeof(float))));
                // Divisor 1 steps the attribute once per instance. With the default of 0 it would
                // step per vertex, and the corners of one shape would be placed by different
                // matrices.
                gl.VertexAttribDivisor(2 + col, 1);
            }
        }
        // Left bound, the last mesh's array would take on whatever index buffer or attribute is
        // set next.
        gl.BindVertexArray(0);
    }

    // One float attribute of a vertex: its location, how many floats, and where in the vertex.
    struct FloatAttribute {
        GLuint location;
        GLint count;
        size_t offset;
    };
    // A vertex array over a new buffer whose vertices are `stride` bytes apart; both stay bound, so
    // the caller may fill the buffer or add an index buffer to the array.
    void MakeVertexArray(GLuint& vao, GLuint& buffer, GLsizei stride,
                         std::initializer_list<FloatAttribute> attributes) {
        gl.GenVertexArrays(1, &vao);
        gl.BindVertexArray(vao);
        gl.GenBuffers(1, &buffer);
        // Must come before the pointers below, because VertexAttribPointer stores the buffer that
        // is bound at that moment.
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        for (const FloatAttribute& a : attributes) {
            gl.EnableVertexAttribArray(a.location);
            gl.VertexAttribPointer(a.location, a.count, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(a.offset)));
        }
    }

    // Sets up the vertex arrays of the UI and of the world quads, which share a layout but for 2
    // or 3 position floats, and the glyph atlas both of them read.
    void MakeUi() {
        MakeVertexArray(uiVao, uiBuffer, sizeof(UiVertex),
                        {{0, 2, 0}, {1, 2, offsetof(UiVertex, u)}, {2, 4, offsetof(UiVertex, r)}});
        MakeVertexArray(worldQuadVao, worldQuadBuffer, sizeof(WorldVertex),
                        {{0, 3, 0}, {1, 2, offsetof(WorldVertex, u)}, {2, 4, offsetof(WorldVertex, r)}});
        gl.BindVertexArray(0);
        gl.GenTextures(1, &atlas);
        gl.BindTexture(GL_TEXTURE_2D, atlas);
        // Null pixels reserve the storage without filling it; UploadAtlas writes the rows as
        // glyphs appear. One byte per texel is enough, since the glyph shaders read just the red
        // channel, as coverage.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontLibrary::kAtlasSize, FontLibrary::kAtlasSize, 0, GL_RED,
                      GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects mipmaps. There are none here, so without this line
        // the texture would count as incomplete and could not be sampled.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Sends just the rows of the glyph atlas that changed since the last upload. It binds to
    // whichever texture unit is active, so the caller has to select unit 0 first.
    void UploadAtlas(FontLibrary& fonts) {
        if (fonts.dirtyRowEnd() <= fonts.dirtyRowBegin()) return;
        gl.BindTexture(GL_TEXTURE_2D, atlas);
        // Rows of single bytes are packed tightly, whereas GL by default takes each row to start
        // on a multiple of 4 bytes.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const int begin = fonts.dirtyRowBegin();
        // The row range is half open: begin 10 and end 14 send 4 full-width rows, read from byte
        // 10 * kAtlasSize of the pixels and written at y = 10.
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, FontLibrary::kAtlasSize, fonts.dirtyRowEnd() - begin,
                         GL_RED, GL_UNSIGNED_BYTE,
                         fonts.atlasPixels().data() + static_cast<size_t>(begin) * FontLibrary::kAtlasSize);
        // Resets the dirty range, so that the second upload of a Render sends just what the UI
        // added.
        fonts.MarkUploaded();
    }

    // Copies newly placed sprites into their cells of the sprite texture, which is created on the
    // first upload. A program that draws no sprites never pays for the texture.
    void UploadSprites() {
        std::vector<SpriteAtlas::Upload> uploads = sprites.TakeUploads();
        if (uploads.empty()) return;
        if (!spriteTexture) {
            gl.GenTextures(1, &spriteTexture);
            gl.BindTexture(GL_TEXTURE_2D, spriteTexture);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteAtlas::kAtlasSize, SpriteAtlas::kAtlasSize, 0,
                          GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        gl.BindTexture(GL_TEXTURE_2D, spriteTexture);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const SpriteAtlas::Upload& up : uploads)
            gl.TexSubImage2D(GL_TEXTURE_2D, 0, up.x, up.y, SpriteAtlas::kCellSize, SpriteAtlas::kCellSize,
                             GL_RGBA, GL_UNSIGNED_BYTE, up.pixels.data());
    }

    // Both atlases serve the world's texts and sprites as well as the UI's: the sprites on unit 1,
    // the glyphs on unit 0.
    void UploadAtlases(FontLibrary& fonts) {
        gl.ActiveTexture(GL_TEXTURE1);
        UploadSprites();
        // Bound even when nothing was uploaded. Before the first sprite the name is 0, which
        // simply leaves no texture on the unit.
        gl.BindTexture(GL_TEXTURE_2D, spriteTexture);
        // Glyphs come second so that unit 0 is the active one when this returns.
        gl.ActiveTexture(GL_TEXTURE0);
        UploadAtlas(fonts);
    }

    // Depends on width and height, so Draw sets those before anything asks for the scale.
    // Prepare3d, Draw and Render all go through here and therefore agree on the size of the scene.
    float ScaleToUse() const {
        return askedScale > 0 ? askedScale : AutomaticSceneScale(width, height, software);
    }

    // Turns the frame's items into per-slot instance lists: each mesh or particle is tested
    // against the camera, put into the list of its shape and detail, sorted by depth and packed.
    // It also stores the camera matrices, settings and clear colour that Render reads later.
    void Prepare3d(const platform::RenderFrame& frame) {
        settings = frame.settings;
        camera = frame.camera.present;
        const platform::Color& fog = frame.settings.fogColor;
        // With fog on, the background has to be the fog colour, or distant shapes would fade to
        // one colour in front of another. Without a camera there is no background of its own to
        // use, so the fog colour serves there as well.
        clear = frame.settings.fog || !camera ? fog : frame.camera.backgroundColor;
        // Emptied before the early return, so a frame without a camera does not keep the instances
        // of an earlier one.
        for (auto& list : instances) list.clear();
        if (!camera) return;
        platform::CameraView lens;
        lens.position = frame.camera.position;
        lens.rotation = frame.camera.rotation;
        lens.fieldOfView = frame.camera.fieldOfView;
        lens.nearClip = frame.camera.nearClip;
        lens.farClip = frame.camera.farClip;
        lens.width = static_cast<float>(width);  // the window's aspect, whatever the world was told
        lens.height = static_cast<float>(height);
        view = frame.camera.view;
        projection = platform::ProjectionMatrix(lens);
        for (auto& list : sorting) list.clear();
        InstanceCamera eye;
        eye.view = view;
        eye.projection = projection;
        // The planes the projection really uses: it mends a lens that makes no sense.
        const platform::CameraView usable = platform::UsableView(lens);
        eye.nearClip = usable.nearClip;
        eye.farClip = usable.farClip;
        // The height of the offscreen scene rather than of the window, since that is the size at
        // which the instances are really drawn.
        eye.viewportHeight = static_cast<float>(SceneSizeFor(width, height, ScaleToUse()).height);
        // Drops an instance the camera does not see; otherwise files it under the detail that
        // SeeInstance chose. The slot is therefore not known until the test is done.
        auto add = [&](MeshShape shape, const glm::mat4& world, const platform::Color& c) {
            const InstanceSight sight = SeeInstance(eye, shape, world);
            if (!sight.visible) return;
            SortedInstance i;
            i.depth = sight.depth;
            // glm stores matrices column by column, which is the order in which the attributes at
            // locations 2 to 5 read them. The colour follows at floats 16 to 19.
            std::memcpy(i.floats, glm::value_ptr(world), 16 * sizeof(float));
            i.floats[16] = c.r;
            i.floats[17] = c.g;
            i.floats[18] = c.b;
            i.floats[19] = c.a;
            sorting[MeshSlot(shape, sight.detail)].push_back(i);
        };
        for (const platform::RenderItem& item : frame.items) {
            if (item.kind == platform::RenderKind::Mesh) {
                add(ShapeOf(item.name), item.world, item.color);
            } else if (item.kind == platform::RenderKind::Particles) {
                // Each particle becomes a sphere instance of its own, scaled evenly by the item's
                // size and moved to its point, so a thousand particles go through the visibility
                // test a thousand times.
                for (const platform::Vec3& p : item.points)
                    add(MeshShape::Sphere,
                        glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(item.size)), item.color);
            }
        }
        // Nearest first: the rasteriser tests depth before shading, so whatever a nearer instance
        // already covers costs the ones behind it next to nothing.
        for (size_t s = 0; s < sorting.size(); ++s) {
            std::vector<SortedInstance>& list = sorting[s];
            std::sort(list.begin(), list.end(),
                      [](const SortedInstance& a, const SortedInstance& b) { return a.depth < b.depth; });
            // Three visible instances make 60 floats; DrawScene divides by kInstanceFloats again
            // to get its instance count.
            instances[s].resize(list.size() * kInstanceFloats);
            float* out = instances[s].data();
            for (const SortedInstance& i : list) {
                std::memcpy(out, i.floats, sizeof i.floats);
                out += kInstanceFloats;
            }
        }
    }

    bool MakeLines(std::string& error) {
        // The mesh's fragment shader writes the colour worked out per vertex, as a ribbon needs.
        lineProgram = LinkProgram(gl, kLineVertex, kMeshFragment, error);
        if (!lineProgram) return false;
        lineView = gl.GetUniformLocation(lineProgram, "uView");
        lineProjection = gl.GetUniformLocation(lineProgram, "uProjection");
        lineFogColor = gl.GetUniformLocation(lineProgram, "uFogColor");
        lineFogDensity = gl.GetUniformLocation(lineProgram, "uFogDensity");
        MakeVertexArray(lineVao, lineBuffer, sizeof(LineVertex),
                        {{0, 3, 0}, {1, 4, offsetof(LineVertex, r)}});
        gl.BindVertexArray(0);
        return true;
    }

    // After the opaque meshes, all ribbons in one call: tested against the meshes' depth without
    // writing it, so a trail's overlapping bends and crossing trails never hide one another.
    void DrawLines() {
        // The depth test itself is not switched on here: it is still on from DrawScene, which must
        // therefore be the caller.
        if (lines.empty()) return;
        gl.Disable(GL_CULL_FACE);  // a ribbon has no back
        gl.DepthMask(GL_FALSE);
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl.UseProgram(lineProgram);
        gl.UniformMatrix4fv(lineView, 1, GL_FALSE, glm::value_ptr(view));
        gl.UniformMatrix4fv(lineProjection, 1, GL_FALSE, glm::value_ptr(projection));
        gl.Uniform3f(lineFogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
        // Zero density makes the shader's visibility exp(0) = 1, so one program serves with and
        // without fog.
        gl.Uniform1f(lineFogDensity, settings.fog ? settings.fogDensity : 0.0f);
        gl.BindVertexArray(lineVao);
        gl.BindBuffer(GL_ARRAY_BUFFER, lineBuffer);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(LineVertex)),
                      lines.data(), GL_STREAM_DRAW);
        gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lines.size()));
        // Writing and blending go back to what the opaque meshes use, so that the next pass does
        // not depend on whether there were any lines.
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
    }

    // Mesh names repeat frame after frame; their shapes are looked up once.
    MeshShape ShapeOf(const std::string& name) {
        auto it = shapeByName.find(name);
        if (it == shapeByName.end()) it = shapeByName.emplace(name, ShapeForMeshName(name)).first;
        return it->second;
    }
};

// Builds a renderer or returns null with the reason in `error`. Fonts are loaded first, as they
// need no GL; gl.Load must come before every other GL call. On a later failure the half-built
// renderer is destroyed on return, and ~GlRenderer copes with the names that are still 0.
std::unique_ptr<GlRenderer> GlRenderer::Create(const SdlWindow& window, std::string& error,
                                               const FontFiles& files) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->fonts_ = FontLibrary::Load(files, error);
    if (!r->fonts_) return nullptr;
    r->impl_ = std::make_unique<Impl>();
    Impl& im = *r->impl_;
    im.window = &window;
    im.measurer = FontTextMeasurer(r->fonts_);
    if (!im.gl.Load(error)) return nullptr;
    im.meshProgram = LinkProgram(im.gl, kMeshVertex, kMeshFragment, error);
    if (!im.meshProgram) return nullptr;
    auto meshUniform = [&](const char* name) { return im.gl.GetUniformLocation(im.meshProgram, name); };
    // The list must follow the member order of meshUniforms. All of them are GLint, so two swapped
    // entries would still compile and send, say, the fog colour to the light direction.
    im.meshUniforms = {meshUniform("uView"),     meshUniform("uProjection"),
                       meshUniform("uAmbient"),  meshUniform("uLightDirection"),
                       meshUniform("uFogColor"), meshUniform("uFogDensity")};
    for (size_t k = 0; k < kUiFillCount; ++k) {
        GLuint program = LinkProgram(im.gl, kUiVertex, kUiFragments[k], error);
        if (!program) return nullptr;
        im.uiPrograms[k] = program;
        im.uiScreenUniforms[k] = im.gl.GetUniformLocation(program, "uScreen");
        // Texture unit 0 holds the glyph atlas, unit 1 the sprite atlas.
        if (static_cast<UiFill>(k) != UiFill::Solid) {
            // Uniform1i acts on the program in use. The value stays with the program, so choosing
            // the texture unit once here is enough and the draw calls need not repeat it.
            im.gl.UseProgram(program);
            im.gl.Uniform1i(im.gl.GetUniformLocation(program, "uTexture"),
                            static_cast<UiFill>(k) == UiFill::Sprite ? 1 : 0);
        }
    }
    for (size_t k = 0; k < kWorldQuadFillCount; ++k) {
        WorldQuadProgram& w = im.worldQuadPrograms[k];
        w.program = LinkProgram(im.gl, kWorldQuadVertex, kWorldQuadFragments[k], error);
        if (!w.program) return nullptr;
        auto uniform = [&](const char* name) { return im.gl.GetUniformLocation(w.program, name); };
        w.view = uniform("uView");
        w.projection = uniform("uProjection");
        w.fogDensity = uniform("uFogDensity");
        w.fogColor = uniform("uFogColor");
        im.gl.UseProgram(w.program);
        im.gl.Uniform1i(uniform("uTexture"), static_cast<WorldQuadFill>(k) == WorldQuadFill::Sprite ? 1 : 0);
    }
    im.target = SceneTarget::Create(im.gl, error);
    if (!im.target) return nullptr;
    // GetString can return null, which must not reach a string; an empty name stands in for it.
    const auto* rendererName = reinterpret_cast<const char*>(im.gl.GetString(GL_RENDERER));
    im.software = IsSoftwareRenderer(rendererName ? rendererName : "");
    im.MakeMeshes();
    im.MakeUi();
    if (!im.MakeLines(error)) return nullptr;
    return r;
}

// Frees the GL objects, so the context must still be current. It also runs for renderers that
// Create gave up on: GL ignores the name 0 when deleting, so members that were never made do no
// harm.
GlRenderer::~GlRenderer() {
    // impl_ is null when the fonts failed to load, and the function pointer is null when gl.Load
    // did not get as far as finding it. In either case there is nothing to delete and no way to do
    // it.
    if (!impl_ || !impl_->gl.DeleteProgram) return;
    GlApi& gl = impl_->gl;
    for (MeshBuffers& m : impl_->meshes) {
        GLuint buffers[] = {m.vertices, m.indices, m.instances};
        gl.DeleteBuffers(3, buffers);
        gl.DeleteVertexArrays(1, &m.vao);
    }
    gl.DeleteBuffers(1, &impl_->uiBuffer);
    gl.DeleteVertexArrays(1, &impl_->uiVao);
    gl.DeleteBuffers(1, &impl_->worldQuadBuffer);
    gl.DeleteVertexArrays(1, &impl_->worldQuadVao);
    gl.DeleteBuffers(1, &impl_->lineBuffer);
    gl.DeleteVertexArrays(1, &impl_->lineVao);
    gl.DeleteProgram(impl_->lineProgram);
    for (const WorldQuadProgram& w : impl_->worldQuadPrograms) gl.DeleteProgram(w.program);
    gl.DeleteTextures(1, &impl_->atlas);
    if (impl_->spriteTexture) gl.DeleteTextures(1, &impl_->spriteTexture);
    gl.DeleteProgram(impl_->meshProgram);
    for (GLuint program : impl_->uiPrograms) gl.DeleteProgram(program);
    // The target was created over impl_->gl, so it goes while those functions are still there.
    impl_->target.reset();
}

// Measures with the same fonts_ the renderer draws from, so layout and picture use the same
// glyphs.
std::unique_ptr<platform::TextMeasurer> GlRenderer::MakeTextMeasurer() const {
    return std::make_unique<FontTextMeasurer>(fonts_);
}

// Prepares the world on the processor, then hands over to Render. The UI geometry is built inside
// Render, through the callback, once the scene's draw calls have been issued.
void GlRenderer::Draw(platform::UiSystem& ui, const platform::RenderFrame& frame) {
    Impl& im = *impl_;
    platform::Vec2 size = im.window->drawableSize();
    // A window can report a size of zero, for instance while minimised. At least one pixel keeps
    // the aspect ratio and the shader's division by uScreen finite.
    im.width = std::max(1, static_cast<int>(size.x));
    im.height = std::max(1, static_cast<int>(size.y));
    // Vertices carry positions within the atlases, so starting over has to happen before this
    // frame's geometry is built. Done later, quads already built would point at cells that now
    // hold something else.
    fonts_->StartOverIfFull();
    im.sprites.StartOverIfFull();
    // Comes before the quads and lines because it sets the camera flag and the matrices they use.
    im.Prepare3d(frame);
    im.worldQuads.vertices.clear();
    im.worldQuads.batches.clear();
    if (im.camera) {
        WorldQuadCamera eye;
        eye.view = im.view;
        eye.nearClip = frame.camera.nearClip;
        // How many window pixels a world unit covers at depth 1. With projection[1][1] = 1 and a
        // height of 600 that is 1 * 600 * 0.5 = 300 pixels.
        eye.pixelsPerUnitAtDepthOne = im.projection[1][1] * static_cast<float>(im.height) * 0.5f;
        const SceneSize target = SceneSizeFor(im.width, im.height, im.ScaleToUse());
        // The size of one scene pixel in window pixels, taking the coarser axis: a 1200×800 window
        // over a 600×400 target gives max(2, 2) = 2.
        eye.targetPixel = std::max(static_cast<float>(im.width) / static_cast<float>(target.width),
                                   static_cast<float>(im.height) / static_cast<float>(target.height));
        BuildWorldQuads(frame.items, eye, *fonts_, im.sprites, im.worldQuads);
        BuildLineStrips(frame.items, {im.view, frame.camera.nearClip}, im.lines);
    } else {
        // Otherwise a screenshot or a later frame could still find the ribbons of the last frame
        // that had a camera.
        im.lines.clear();
    }
    Render([&] {
        BuildUiGeometry(ui.CollectDrawList(), *fonts_, im.measurer, &im.sprites, im.ui, HiddenParts::Cut);
    });
}

void GlRenderer::SetSpriteLookup(std::function<const platform::Sprite*(std::string_view name)> lookup) {
    impl_->sprites.SetLookup(std::move(lookup));
}

// Sets the share of the window's resolution the scene is drawn at. 0.05 becomes 0.1 and 2 becomes
// 1, while zero, negative, infinite and NaN values all store 0, which hands the choice to
// AutomaticSceneScale.
void GlRenderer::SetSceneScale(float scale) {
    // Clamped as SceneSizeFor clamps it, so sceneScale() reports the share really drawn.
    impl_->askedScale = std::isfinite(scale) && scale > 0 ? std::clamp(scale, 0.1f, 1.0f) : 0.0f;
}

// The scale of the last Render, not the one just asked for, so after SetSceneScale it changes with
// the next Draw.
float GlRenderer::sceneScale() const {
    return impl_->usedScale;
}

// Blocks until GL has carried out all earlier commands, so the time of a frame can be measured
// with its drawing included.
void GlRenderer::Finish() {
    impl_->gl.Finish();
}

// Draws what Impl holds. Draw passes a callback that builds the UI between the passes;
// SaveScreenshot passes an empty one, which reuses the UI geometry of the last Draw.
void GlRenderer::Render(const std::function<void()>& betweenPasses) {
    Impl& im = *impl_;
    GlApi& gl = im.gl;
    // Clearing obeys the scissor box, so a leftover clip would leave part of the target uncleared.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ClearColor(im.clear.r, im.clear.g, im.clear.b, 1);
    // The world's texts and sprites were placed in the atlases by BuildWorldQuads, so their pixels
    // must arrive before DrawScene samples them.
    im.UploadAtlases(*fonts_);
    im.usedScale = im.ScaleToUse();
    const SceneSize scene = SceneSizeFor(im.width, im.height, im.usedScale);
    // BindAt is not tried without a camera. If it fails, the frame goes on with a plain background
    // and the UI, so the window stays usable.
    const bool drawsScene = im.camera && im.target->BindAt(scene);
    if (drawsScene) DrawScene();
    if (betweenPasses) {
        // Has to run before the stretch, which reads the opaque rectangles this step produces.
        betweenPasses();
        im.UploadAtlases(*fonts_);  // glyphs and icons the UI met for the first time
    }
    if (drawsScene) {
        im.covered.clear();
        // From position and size to two corners: a 30×40 rectangle at (10, 20) becomes the box 10,
        // 20, 40, 60.
        for (const UiOpaqueRect& r : im.ui.opaqueRects)
            im.covered.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
        im.target->StretchOverWindow(im.width, im.height, im.covered);
        // Flushed alone, the stretch's tiles hold nothing but it, which a software rasteriser
        // copies along its fast path for plain rectangles, while the UI is being set up.
        if (im.software) gl.Flush();
    } else {
        if (im.camera)
            platform::LogOnce(
                platform::LogLevel::Warning, "kaltor.render.scene-target",
                fmt::format("the OpenGL driver could not make a {}×{} offscreen scene; the 3D world is "
                            "not drawn (a smaller window or a lower scene scale may help)",
                            scene.width, scene.height));
        // A failed BindAt or an earlier pass may have left another framebuffer bound, so the
        // window is selected before it is cleared.
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Viewport(0, 0, im.width, im.height);
        gl.Clear(GL_COLOR_BUFFER_BIT);
    }
    DrawUi();
    gl.BindVertexArray(0);
}

// Into the bound scene target: the window has no depth buffer.
void GlRenderer::DrawScene() {
    Impl& im = *impl_;
    GlApi& gl = im.gl;
    // Clearing the depth buffer obeys the depth mask: with writing switched off, the old depths
    // would stay and hide the new scene.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    // Meshes are drawn without blending, so a colour with an alpha below 1 does not make a mesh
    // see-through.
    gl.Disable(GL_BLEND);
    gl.UseProgram(im.meshProgram);
    const auto& u = im.meshUniforms;
    gl.UniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(im.view));
    gl.UniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(im.projection));
    const platform::Color& a = im.settings.ambientLight;
    gl.Uniform3f(u.ambient, a.r, a.g, a.b);
    // The direction in which the light travels; the shader negates it. Normalised it is about
    // (0.26, -0.86, 0.43), so a surface facing straight up gets a diffuse share of 0.86 on top of
    // the ambient light.
    glm::vec3 light = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));  // from above, a little behind
    gl.Uniform3f(u.lightDirection, light.x, light.y, light.z);
    const platform::Color& fog = im.settings.fogColor;
    gl.Uniform3f(u.fogColor, fog.r, fog.g, fog.b);
    // For example, density 0.02 at a distance of 50 gives exp(-1), so about 37% of the lit colour
    // remains and the rest is fog.
    gl.Uniform1f(u.fogDensity, im.settings.fog ? im.settings.fogDensity : 0.0f);
    // The meshes wind counter-clockwise by the right-hand rule about their outward normals; in
    // the world's left-handed axes (x right, y up, z forward) that is clockwise as seen.
    gl.FrontFace(GL_CW);
    gl.CullFace(GL_BACK);
    // The ground and walls last: most of what they cover is hidden behind the crowd drawn first.
    constexpr MeshShape kDrawOrder[] = {MeshShape::Capsule,  MeshShape::Sphere, MeshShape::Cube,
                                        MeshShape::Cylinder, MeshShape::Quad,   MeshShape::Plane};
    // Stops the build when a shape is added without a place in the order above, since it would
    // otherwise never be drawn. It compares counts, so a shape listed twice would slip through.
    static_assert(std::size(kDrawOrder) == kMeshShapeCount);
    for (size_t slot = 0; slot < std::size(kDrawOrder) * kMeshDetailCount; ++slot) {
        // The full cut of a shape first: those instances are the nearer ones.
        const MeshShape shape = kDrawOrder[slot / kMeshDetailCount];
        const size_t s = MeshSlot(shape, static_cast<MeshDetail>(slot % kMeshDetailCount));
        const std::vector<float>& list = im.instances[s];
        if (list.empty()) continue;
        const MeshBuffers& m = im.meshes[s];
        // A closed shape hides its own back faces, so they can be skipped. An open one, such as a
        // flat sheet, can be seen from behind and would vanish there if culled.
        if (IsClosedShape(shape))
            gl.Enable(GL_CULL_FACE);
        else
            gl.Disable(GL_CULL_FACE);
        gl.BindVertexArray(m.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, m.instances);
        // Gives the buffer new storage under the same name, so the attribute pointers recorded in
        // the vertex array stay valid and the driver need not wait for draws still using the old
        // contents.
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(float)), list.data(),
                      GL_STREAM_DRAW);
        // The index type must match the uint16_t data uploaded by MakeMeshes. The null pointer is
        // an offset of 0 into the index buffer recorded in the vertex array.
        gl.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                 static_cast<GLsizei>(list.size() / kInstanceFloats));
        // A software rasteriser starts on what was drawn only when it is flushed, and this thread
        // spends about as long setting the crowd's triangles up as its workers spend filling them
        // in: flushed shape by shape, the two overlap instead of taking turns.
        if (im.software) gl.Flush();
    }
    // Blended things follow once all opaque depths are in place; world quads go over the ribbons.
    im.DrawLines();
    DrawWorldQuads();
}

// After the opaque meshes: tested against their depth but not writing it, so blended edges and
// overlapping labels never punch holes in one another.
void GlRenderer::DrawWorldQuads() {
    Impl& im = *impl_;
    GlApi& gl = im.gl;
    if (im.worldQuads.batches.empty()) return;
    gl.Disable(GL_CULL_FACE);  // seen from either side
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float fogDensity = im.settings.fog ? im.settings.fogDensity : 0.0f;
    const platform::Color& fog = im.settings.fogColor;
    // Batches may switch back and forth between the programs, so both get their camera and fog up
    // front.
    for (const WorldQuadProgram& w : im.worldQuadPrograms) {
        gl.UseProgram(w.program);
        gl.UniformMatrix4fv(w.view, 1, GL_FALSE, glm::value_ptr(im.view));
        gl.UniformMatrix4fv(w.projection, 1, GL_FALSE, glm::value_ptr(im.projection));
        gl.Uniform1f(w.fogDensity, fogDensity);
        gl.Uniform3f(w.fogColor, fog.r, fog.g, fog.b);
    }
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, im.spriteTexture);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, im.atlas);
    gl.BindVertexArray(im.worldQuadVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, im.worldQuadBuffer);
    gl.BufferData(GL_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(im.worldQuads.vertices.size() * sizeof(WorldVertex)),
                  im.worldQuads.vertices.data(), GL_STREAM_DRAW);
    // 0 is no valid program, so the first batch is sure to select its own.
    GLuint current = 0;
    // Batches are drawn in the order they were built. Grouping them by program would save switches
    // but change the result, because blending depends on what is already there.
    for (const WorldQuadBatch& b : im.worldQuads.batches) {
        GLuint program = im.worldQuadPrograms[static_cast<size_t>(b.fill)].program;
        if (program != current) {
            gl.UseProgram(program);
            current = program;
        }
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
    }
    // Undone for the passes that follow; the early return above is safe to take because it comes
    // before any of these changes.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
}

// Draws the UI batches over the window in their order, without depth, so a later batch covers an
// earlier one.
void GlRenderer::DrawUi() {
    Impl& im = *impl_;
    GlApi& gl = im.gl;
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DEPTH_TEST);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!im.ui.vertices.empty()) {
        // Window size is the one uniform that can change between frames, so it is sent to each
        // fill's program before the batches start switching among them.
        for (size_t k = 0; k < kUiFillCount; ++k) {
            gl.UseProgram(im.uiPrograms[k]);
            gl.Uniform2f(im.uiScreenUniforms[k], static_cast<float>(im.width), static_cast<float>(im.height));
        }
        gl.ActiveTexture(GL_TEXTURE1);
        gl.BindTexture(GL_TEXTURE_2D, im.spriteTexture);
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, im.atlas);
        gl.BindVertexArray(im.uiVao);
        gl.BindBuffer(GL_ARRAY_BUFFER, im.uiBuffer);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.ui.vertices.size() * sizeof(UiVertex)),
                      im.ui.vertices.data(), GL_STREAM_DRAW);
        GLuint current = 0;
        // Mirrors the GL state set above, so the driver is called just when a batch differs from
        // the one before it.
        bool blending = true;
        for (const UiBatch& b : im.ui.batches) {
            GLuint program = im.uiPrograms[static_cast<size_t>(b.fill)];
            if (program != current) {
                gl.UseProgram(program);
                current = program;
            }
            if (b.blended != blending) {
                blending = b.blended;
                if (blending)
                    gl.Enable(GL_BLEND);
                else
                    gl.Disable(GL_BLEND);
            }
            // The clip belongs to a single batch: an unclipped one has to switch the test off, or
            // it would inherit the box of its predecessor.
            if (b.clipped) {
                gl.Enable(GL_SCISSOR_TEST);
                // GL counts scissor rows from the bottom.
                gl.Scissor(b.clipX, im.height - (b.clipY + b.clipHeight), std::max(0, b.clipWidth),
                           std::max(0, b.clipHeight));
            } else {
                gl.Disable(GL_SCISSOR_TEST);
            }
            gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex),
                          static_cast<GLsizei>(b.vertexCount));
        }
        gl.Disable(GL_SCISSOR_TEST);
    }
}

// Draws the last frame again, reads it back from the window and writes it as a PNG. On failure it
// returns false with the reason in `error`.
bool GlRenderer::SaveScreenshot(const std::string& file, std::string& error) {
    // Once buffers have been swapped, the back buffer's contents are undefined, so the picture is
    // drawn anew rather than read as it is.
    Render({});
    Impl& im = *impl_;
    const int w = im.width, h = im.height;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // GetError hands out one stored error per call, so it is repeated until none is left. The
    // limit of 16 ends the loop even if a driver goes on reporting errors.
    for (int i = 0; i < 16 && im.gl.GetError() != GL_NO_ERROR; ++i) {
    }  // errors of earlier calls are not the read's
    im.gl.ReadBuffer(GL_BACK);
    // The buffer has exactly w * 4 bytes per row, so GL must not pad the rows.
    im.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    im.gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (GLenum e = im.gl.GetError(); e != GL_NO_ERROR) {
        error = fmt::format(
            "reading the window's pixels failed (OpenGL error 0x{:x}); the screenshot was not taken", e);
        return false;
    }
    // GL's rows run bottom up, PNG's top down; the window is opaque whatever alpha blending left.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    // Copies whole rows in reverse: with h = 600, row 0 of the PNG comes from row 599 of the read.
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(h - 1 - y) * row],
                    row);
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
        error = fmt::format(
            "could not write the screenshot to {}; check that its folder exists and is writable", file);
        return false;
    }
    return true;
}

}  // namespace kaltor::sdl
