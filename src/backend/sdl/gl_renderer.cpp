#include "backend/sdl/gl_renderer.h"

#include "backend/sdl/font_text_measurer.h"
#include "backend/sdl/gl_api.h"
#include "backend/sdl/gl_atlas_textures.h"
#include "backend/sdl/gl_line_pass.h"
#include "backend/sdl/gl_mesh_pass.h"
#include "backend/sdl/gl_ui_pass.h"
#include "backend/sdl/gl_world_quad_pass.h"
#include "backend/sdl/instance_visibility.h"
#include "backend/sdl/line_strip_builder.h"
#include "backend/sdl/mesh_instance_lists.h"
#include "backend/sdl/scene_target.h"
#include "backend/sdl/scene_view.h"
#include "backend/sdl/sprite_atlas.h"
#include "backend/sdl/ui_geometry_builder.h"
#include "backend/sdl/world_quad_builder.h"
#include "platform/log.h"
#include "platform/render/projection.h"

#include <stb/stb_image_write.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kaltor::sdl {

struct GlRenderer::Impl {
    const SdlWindow* window = nullptr;
    GlApi gl;  // before the passes, which use it to let go of what they made
    std::unique_ptr<GlMeshPass> meshPass;
    std::unique_ptr<GlUiPass> uiPass;
    std::unique_ptr<GlWorldQuadPass> worldQuadPass;
    std::unique_ptr<GlLinePass> linePass;
    std::unique_ptr<GlAtlasTextures> atlases;
    std::unique_ptr<SceneTarget> target;
    SpriteAtlas sprites;
    FontTextMeasurer measurer{nullptr};
    bool software = false;  // the driver rasterises on the processor
    float askedScale = 0;   // 0: AutomaticSceneScale
    float usedScale = 1;    // by the last Draw

    // What the last Draw prepared, kept so a screenshot can draw it again.
    int width = 1, height = 1;
    platform::Color clear{0, 0, 0, 1};
    bool camera = false;
    SceneView scene;
    MeshInstanceLists instances;
    UiGeometry ui;
    std::vector<ScreenBox> covered;  // where the UI is opaque: the scene is not stretched there
    WorldQuadGeometry worldQuads;
    std::vector<LineVertex> lines;

    // Depends on width and height, so Draw sets those before anything asks for the scale.
    // Prepare3d, Draw and Render all go through here and therefore agree on the size of the scene.
    float ScaleToUse() const {
        return askedScale > 0 ? askedScale : AutomaticSceneScale(width, height, software);
    }

    void Prepare3d(const platform::RenderFrame& frame) {
        const platform::RenderSettings& settings = frame.settings;
        camera = frame.camera.present;
        clear = settings.fog || !camera ? settings.fogColor : frame.camera.backgroundColor;
        scene.ambient = settings.ambientLight;
        scene.fogColor = settings.fogColor;
        scene.fogDensity = settings.fog ? settings.fogDensity : 0.0f;
        if (!camera) {
            instances.Clear();
            return;
        }
        platform::CameraView lens;
        lens.position = frame.camera.position;
        lens.rotation = frame.camera.rotation;
        lens.fieldOfView = frame.camera.fieldOfView;
        lens.nearClip = frame.camera.nearClip;
        lens.farClip = frame.camera.farClip;
        lens.width = static_cast<float>(width);  // the window's aspect, whatever the world was told
        lens.height = static_cast<float>(height);
        scene.view = frame.camera.view;
        scene.projection = platform::ProjectionMatrix(lens);
        InstanceCamera eye;
        eye.view = scene.view;
        eye.projection = scene.projection;
        // The planes the projection really uses: it mends a lens that makes no sense.
        const platform::CameraView usable = platform::UsableView(lens);
        eye.nearClip = usable.nearClip;
        eye.farClip = usable.farClip;
        eye.viewportHeight = static_cast<float>(SceneSizeFor(width, height, ScaleToUse()).height);
        instances.Collect(frame.items, eye);
    }

    // Into the bound scene target (the window has no depth buffer): the opaque meshes, then what
    // is blended over them, tested against their depth.
    void DrawScene() {
        gl.DepthMask(GL_TRUE);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        meshPass->Draw(instances, scene, software);
        linePass->Draw(lines, scene);
        worldQuadPass->Draw(worldQuads, scene, *atlases);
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
    if (!(im.meshPass = GlMeshPass::Create(im.gl, error))) return nullptr;
    if (!(im.uiPass = GlUiPass::Create(im.gl, error))) return nullptr;
    if (!(im.worldQuadPass = GlWorldQuadPass::Create(im.gl, error))) return nullptr;
    if (!(im.target = SceneTarget::Create(im.gl, error))) return nullptr;
    im.atlases = GlAtlasTextures::Create(im.gl);
    if (!(im.linePass = GlLinePass::Create(im.gl, error))) return nullptr;
    const auto* rendererName = reinterpret_cast<const char*>(im.gl.GetString(GL_RENDERER));
    im.software = IsSoftwareRenderer(rendererName ? rendererName : "");
    return r;
}

GlRenderer::~GlRenderer() = default;

// Measures with the same fonts_ the renderer draws from, so layout and picture use the same
// glyphs.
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
    im.worldQuads.vertices.clear();
    im.worldQuads.batches.clear();
    if (im.camera) {
        WorldQuadCamera eye;
        eye.view = im.scene.view;
        eye.nearClip = frame.camera.nearClip;
        eye.pixelsPerUnitAtDepthOne = im.scene.projection[1][1] * static_cast<float>(im.height) * 0.5f;
        const SceneSize target = SceneSizeFor(im.width, im.height, im.ScaleToUse());
        eye.targetPixel = std::max(static_cast<float>(im.width) / static_cast<float>(target.width),
                                   static_cast<float>(im.height) / static_cast<float>(target.height));
        BuildWorldQuads(frame.items, eye, *fonts_, im.sprites, im.worldQuads);
        BuildLineStrips(frame.items, {im.scene.view, frame.camera.nearClip}, im.lines);
    } else {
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

// The frame's order: the scene offscreen, the UI's geometry built while a software rasteriser
// fills the scene in, the scene stretched over the window except under opaque UI, the UI on top.
void GlRenderer::Render(const std::function<void()>& betweenPasses) {
    Impl& im = *impl_;
    GlApi& gl = im.gl;
    gl.Disable(GL_SCISSOR_TEST);
    gl.ClearColor(im.clear.r, im.clear.g, im.clear.b, 1);
    im.atlases->Upload(*fonts_, im.sprites);
    im.usedScale = im.ScaleToUse();
    const SceneSize scene = SceneSizeFor(im.width, im.height, im.usedScale);
    const bool drawsScene = im.camera && im.target->BindAt(scene);
    if (drawsScene) im.DrawScene();
    if (betweenPasses) {
        betweenPasses();
        im.atlases->Upload(*fonts_, im.sprites);  // glyphs and icons the UI met for the first time
    }
    if (drawsScene) {
        im.covered.clear();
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
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Viewport(0, 0, im.width, im.height);
        gl.Clear(GL_COLOR_BUFFER_BIT);
    }
    im.uiPass->Draw(im.ui, im.width, im.height, *im.atlases);
    gl.BindVertexArray(0);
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
