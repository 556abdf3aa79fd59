#include "backend/sdl/gl_renderer.h"

#include "backend/sdl/font_text_measurer.h"
#include "backend/sdl/gl_api.h"
#include "backend/sdl/mesh_library.h"
#include "backend/sdl/sprite_atlas.h"
#include "backend/sdl/ui_geometry_builder.h"
#include "platform/render/projection.h"

#include <stb/stb_image_write.h>

#include <fmt/format.h>
#include <array>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

namespace kaltor::sdl {

namespace {

// Light and fog are worked out per vertex: the shapes are low-poly and flat-coloured, so the
// picture hardly changes, and the software rasteriser then only interpolates a colour per pixel.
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
    float visibility = exp(-pow(uFogDensity * length(eye.xyz), 2.0));
    vColor = vec4(mix(uFogColor, lit, visibility), iColor.a);
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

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
constexpr size_t kUiFillCount = std::size(kUiFragments);

constexpr int kInstanceFloats = 20;  // a world matrix and a colour

struct MeshBuffers {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
};

}  // namespace

struct GlRenderer::Impl {
    const SdlWindow* window = nullptr;
    GlApi gl;
    GLuint meshProgram = 0;
    std::array<GLuint, kUiFillCount> uiPrograms{};
    std::array<MeshBuffers, kMeshShapeCount> meshes{};
    GLuint uiVao = 0, uiBuffer = 0, atlas = 0;
    GLuint spriteTexture = 0;  // made when the first sprite is drawn
    SpriteAtlas sprites;
    FontTextMeasurer measurer{nullptr};

    // What the last Draw prepared, kept so a screenshot can draw it again.
    int width = 1, height = 1;
    platform::Color clear{0, 0, 0, 1};
    bool camera = false;
    glm::mat4 view{1.0f}, projection{1.0f};
    platform::RenderSettings settings;
    std::array<std::vector<float>, kMeshShapeCount> instances;
    std::unordered_map<std::string, MeshShape> shapeByName;
    UiGeometry ui;

    GLuint Compile(GLenum type, const char* source, std::string& error) {
        GLuint shader = gl.CreateShader(type);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        GLint ok = 0;
        gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
            error = fmt::format("the OpenGL driver refused a shader ({}); update Mesa or run with --headless",
                                log);
            gl.DeleteShader(shader);
            return 0;
        }
        return shader;
    }

    GLuint Link(const char* vertex, const char* fragment, std::string& error) {
        GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
        if (!vs) return 0;
        GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
        if (!fs) {
            gl.DeleteShader(vs);
            return 0;
        }
        GLuint program = gl.CreateProgram();
        gl.AttachShader(program, vs);
        gl.AttachShader(program, fs);
        gl.LinkProgram(program);
        gl.DeleteShader(vs);
        gl.DeleteShader(fs);
        GLint ok = 0;
        gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
            error = fmt::format(
                "the OpenGL driver could not link a shader ({}); update Mesa or run with --headless", log);
            gl.DeleteProgram(program);
            return 0;
        }
        return program;
    }

    void MakeMeshes() {
        for (int s = 0; s < kMeshShapeCount; ++s) {
            MeshData data = BuildMesh(static_cast<MeshShape>(s));
            MeshBuffers& m = meshes[static_cast<size_t>(s)];
            gl.GenVertexArrays(1, &m.vao);
            gl.BindVertexArray(m.vao);
            gl.GenBuffers(1, &m.vertices);
            gl.BindBuffer(GL_ARRAY_BUFFER, m.vertices);
            gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                          data.vertices.data(), GL_STATIC_DRAW);
            gl.EnableVertexAttribArray(0);
            gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
            gl.EnableVertexAttribArray(1);
            gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                   reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            gl.GenBuffers(1, &m.indices);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                          data.indices.data(), GL_STATIC_DRAW);
            m.indexCount = static_cast<GLsizei>(data.indices.size());
            gl.GenBuffers(1, &m.instances);
            gl.BindBuffer(GL_ARRAY_BUFFER, m.instances);
            const GLsizei stride = kInstanceFloats * sizeof(float);
            for (GLuint col = 0; col < 5; ++col) {
                gl.EnableVertexAttribArray(2 + col);
                gl.VertexAttribPointer(
                    2 + col, 4, GL_FLOAT, GL_FALSE, stride,
                    reinterpret_cast<void*>(static_cast<uintptr_t>(col * 4 * sizeof(float))));
                gl.VertexAttribDivisor(2 + col, 1);
            }
        }
        gl.BindVertexArray(0);
    }

    void MakeUi() {
        gl.GenVertexArrays(1, &uiVao);
        gl.BindVertexArray(uiVao);
        gl.GenBuffers(1, &uiBuffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, uiBuffer);
        const GLsizei stride = sizeof(UiVertex);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<void*>(offsetof(UiVertex, u)));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<void*>(offsetof(UiVertex, r)));
        gl.BindVertexArray(0);
        gl.GenTextures(1, &atlas);
        gl.BindTexture(GL_TEXTURE_2D, atlas);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontLibrary::kAtlasSize, FontLibrary::kAtlasSize, 0, GL_RED,
                      GL_UNSIGNED_BYTE, nullptr);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void UploadAtlas(FontLibrary& fonts) {
        if (fonts.dirtyRowEnd() <= fonts.dirtyRowBegin()) return;
        gl.BindTexture(GL_TEXTURE_2D, atlas);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const int begin = fonts.dirtyRowBegin();
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, FontLibrary::kAtlasSize, fonts.dirtyRowEnd() - begin,
                         GL_RED, GL_UNSIGNED_BYTE,
                         fonts.atlasPixels().data() + static_cast<size_t>(begin) * FontLibrary::kAtlasSize);
        fonts.MarkUploaded();
    }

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

    void Prepare3d(const platform::RenderFrame& frame) {
        settings = frame.settings;
        camera = frame.camera.present;
        const platform::Color& fog = frame.settings.fogColor;
        clear = frame.settings.fog || !camera ? fog : frame.camera.backgroundColor;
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
        auto add = [&](MeshShape shape, const glm::mat4& world, const platform::Color& c) {
            auto& list = instances[static_cast<size_t>(shape)];
            const float* m = glm::value_ptr(world);
            list.insert(list.end(), m, m + 16);
            list.insert(list.end(), {c.r, c.g, c.b, c.a});
        };
        for (const platform::RenderItem& item : frame.items) {
            if (item.kind == platform::RenderKind::Mesh) {
                add(ShapeOf(item.name), item.world, item.color);
            } else if (item.kind == platform::RenderKind::Particles) {
                for (const platform::Vec3& p : item.points)
                    add(MeshShape::Sphere,
                        glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(item.size)), item.color);
            }
        }
    }

    // Mesh names repeat frame after frame; their shapes are looked up once.
    MeshShape ShapeOf(const std::string& name) {
        auto it = shapeByName.find(name);
        if (it == shapeByName.end()) it = shapeByName.emplace(name, ShapeForMeshName(name)).first;
        return it->second;
    }
};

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
    im.meshProgram = im.Link(kMeshVertex, kMeshFragment, error);
    if (!im.meshProgram) return nullptr;
    for (size_t k = 0; k < kUiFillCount; ++k) {
        im.uiPrograms[k] = im.Link(kUiVertex, kUiFragments[k], error);
        if (!im.uiPrograms[k]) return nullptr;
    }
    im.MakeMeshes();
    im.MakeUi();
    return r;
}

GlRenderer::~GlRenderer() {
    if (!impl_ || !impl_->gl.DeleteProgram) return;
    GlApi& gl = impl_->gl;
    for (MeshBuffers& m : impl_->meshes) {
        GLuint buffers[] = {m.vertices, m.indices, m.instances};
        gl.DeleteBuffers(3, buffers);
        gl.DeleteVertexArrays(1, &m.vao);
    }
    gl.DeleteBuffers(1, &impl_->uiBuffer);
    gl.DeleteVertexArrays(1, &impl_->uiVao);
    gl.DeleteTextures(1, &impl_->atlas);
    if (impl_->spriteTexture) gl.DeleteTextures(1, &impl_->spriteTexture);
    gl.DeleteProgram(impl_->meshProgram);
    for (GLuint program : impl_->uiPrograms) gl.DeleteProgram(program);
}

std::unique_ptr<platform::TextMeasurer> GlRenderer::MakeTextMeasurer() const {
    return std::make_unique<FontTextMeasurer>(fonts_);
}

void GlRenderer::Draw(platform::UiSystem& ui, const platform::RenderFrame& frame) {
    Impl& im = *impl_;
    platform::Vec2 size = im.window->drawableSize();
    im.width = std::max(1, static_cast<int>(size.x));
    im.height = std::max(1, static_cast<int>(size.y));
    fonts_->StartOverIfFull();
    im.sprites.StartOverIfFull();
    im.Prepare3d(frame);
    BuildUiGeometry(ui.CollectDrawList(), *fonts_, im.measurer, &im.sprites, im.ui);
    Render();
}

void GlRenderer::SetSpriteLookup(std::function<const platform::Sprite*(std::string_view name)> lookup) {
    impl_->sprites.SetLookup(std::move(lookup));
}

void GlRenderer::Finish() {
    impl_->gl.Finish();
}

void GlRenderer::Render() {
    Impl& im = *impl_;
    GlApi& gl = im.gl;
    gl.Viewport(0, 0, im.width, im.height);
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(im.clear.r, im.clear.g, im.clear.b, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (im.camera) {
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LEQUAL);
        gl.Disable(GL_BLEND);
        gl.UseProgram(im.meshProgram);
        auto loc = [&](const char* name) { return gl.GetUniformLocation(im.meshProgram, name); };
        gl.UniformMatrix4fv(loc("uView"), 1, GL_FALSE, glm::value_ptr(im.view));
        gl.UniformMatrix4fv(loc("uProjection"), 1, GL_FALSE, glm::value_ptr(im.projection));
        const platform::Color& a = im.settings.ambientLight;
        gl.Uniform3f(loc("uAmbient"), a.r, a.g, a.b);
        glm::vec3 light = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));  // from above, a little behind
        gl.Uniform3f(loc("uLightDirection"), light.x, light.y, light.z);
        const platform::Color& fog = im.settings.fogColor;
        gl.Uniform3f(loc("uFogColor"), fog.r, fog.g, fog.b);
        gl.Uniform1f(loc("uFogDensity"), im.settings.fog ? im.settings.fogDensity : 0.0f);
        // The meshes wind counter-clockwise by the right-hand rule about their outward normals; in
        // the world's left-handed axes (x right, y up, z forward) that is clockwise as seen.
        gl.FrontFace(GL_CW);
        gl.CullFace(GL_BACK);
        for (size_t s = 0; s < im.meshes.size(); ++s) {
            const std::vector<float>& list = im.instances[s];
            if (list.empty()) continue;
            const MeshBuffers& m = im.meshes[s];
            if (IsClosedShape(static_cast<MeshShape>(s)))
                gl.Enable(GL_CULL_FACE);
            else
                gl.Disable(GL_CULL_FACE);
            gl.BindVertexArray(m.vao);
            gl.BindBuffer(GL_ARRAY_BUFFER, m.instances);
            gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(float)), list.data(),
                          GL_STREAM_DRAW);
            gl.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                     static_cast<GLsizei>(list.size() / kInstanceFloats));
        }
    }

    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DEPTH_TEST);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!im.ui.vertices.empty()) {
        // Texture unit 0 holds the glyph atlas, unit 1 the sprite atlas.
        for (size_t k = 0; k < kUiFillCount; ++k) {
            gl.UseProgram(im.uiPrograms[k]);
            gl.Uniform2f(gl.GetUniformLocation(im.uiPrograms[k], "uScreen"), static_cast<float>(im.width),
                         static_cast<float>(im.height));
            if (static_cast<UiFill>(k) != UiFill::Solid)
                gl.Uniform1i(gl.GetUniformLocation(im.uiPrograms[k], "uTexture"),
                             static_cast<UiFill>(k) == UiFill::Sprite ? 1 : 0);
        }
        gl.ActiveTexture(GL_TEXTURE1);
        im.UploadSprites();
        gl.BindTexture(GL_TEXTURE_2D, im.spriteTexture);
        gl.ActiveTexture(GL_TEXTURE0);
        im.UploadAtlas(*fonts_);
        gl.BindTexture(GL_TEXTURE_2D, im.atlas);
        gl.BindVertexArray(im.uiVao);
        gl.BindBuffer(GL_ARRAY_BUFFER, im.uiBuffer);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.ui.vertices.size() * sizeof(UiVertex)),
                      im.ui.vertices.data(), GL_STREAM_DRAW);
        GLuint current = 0;
        for (const UiBatch& b : im.ui.batches) {
            GLuint program = im.uiPrograms[static_cast<size_t>(b.fill)];
            if (program != current) {
                gl.UseProgram(program);
                current = program;
            }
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
    gl.BindVertexArray(0);
}

bool GlRenderer::SaveScreenshot(const std::string& file, std::string& error) {
    Render();
    Impl& im = *impl_;
    const int w = im.width, h = im.height;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int i = 0; i < 16 && im.gl.GetError() != GL_NO_ERROR; ++i) {
    }  // errors of earlier calls are not the read's
    im.gl.ReadBuffer(GL_BACK);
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
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(h - 1 - y) * row],
                    row);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
        error = fmt::format(
            "could not write the screenshot to {}; check that its folder exists and is writable", file);
        return false;
    }
    return true;
}

}  // namespace kaltor::sdl
