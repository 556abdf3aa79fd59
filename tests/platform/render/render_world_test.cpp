/*
 * Checks what a render world puts into each frame: which renderers appear, and what data each item
 * carries. Tests build objects in a scene, run a frame and read the items from the recording
 * backend, or from the world itself when it has no backend. Being listed by the world and being
 * drawn are separate things, so several tests compare the world's list of renderers with the
 * frame's items. The last test also shows that renderers age even when no frames are built.
 */
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

#include "render_test_rig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

using testing::RenderRig;

// The ways a renderer can drop out of the frame. All but Destroyed can be undone, and Hidden alone
// leaves the renderer in the world's list.
enum class Off { Deactivated, ParentDeactivated, Disabled, Hidden, Destroyed };

TEST(RenderFrameSnapshot, RendererIsInTheFrameOnlyWhileActiveEnabledAndVisible) {
    for (Off how : {Off::Deactivated, Off::ParentDeactivated, Off::Disabled, Off::Hidden, Off::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(how));
        // A fresh rig for each way, so nothing left over from one can affect the next.
        RenderRig rig;
        GameObject& hero = rig.Object("hero");
        // The blade hangs under the hero, so switching off or destroying the hero has to reach a
        // renderer further down the tree.
        GameObject& blade = rig.Object("blade", &hero.transform());
        MeshRenderer& r = blade.AddComponent<MeshRenderer>("blade_1_3");
        rig.Object("orc").AddComponent<MeshRenderer>("orc");
        EXPECT_EQ(rig.Frame().items.size(), 2u);
        EXPECT_EQ(rig.screen->ItemsNamed(RenderKind::Mesh, "blade_1_3").size(), 1u);

        switch (how) {
            case Off::Deactivated:
                blade.SetActive(false);
                break;
            case Off::ParentDeactivated:
                hero.SetActive(false);
                break;
            case Off::Disabled:
                r.SetEnabled(false);
                break;
            case Off::Hidden:
                r.SetVisible(false);
                break;
            case Off::Destroyed:
                // Destroys the parent, and the blade goes with it. Neither blade nor r is used
                // after this.
                rig.engine.scene().Destroy(hero);
                break;
        }
        rig.Frame();
        EXPECT_TRUE(rig.screen->ItemsNamed(RenderKind::Mesh, "blade_1_3").empty());
        EXPECT_EQ(rig.screen->ItemsNamed(RenderKind::Mesh, "orc").size(), 1u);
        // A hidden renderer stays listed and is passed over when the frame is built, so the count
        // is two. In the other cases only the orc is left.
        EXPECT_EQ(rig.world->renderers().size(), how == Off::Hidden ? 2u : 1u);

        switch (how) {
            case Off::Deactivated:
                blade.SetActive(true);
                break;
            case Off::ParentDeactivated:
                hero.SetActive(true);
                break;
            case Off::Disabled:
                r.SetEnabled(true);
                break;
            case Off::Hidden:
                r.SetVisible(true);
                break;
            case Off::Destroyed:
                // Goes on with the outer loop, not just out of the switch: a destroyed renderer
                // cannot come back, so the checks below do not apply.
                continue;
        }
        rig.Frame();
        EXPECT_EQ(rig.screen->ItemsNamed(RenderKind::Mesh, "blade_1_3").size(), 1u)
            << "and back when it is back";
    }
}

TEST(RenderFrameSnapshot, ListsStayRightThroughManyComingsAndGoings) {
    RenderRig rig;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(&rig.Object("o" + std::to_string(i)));
        objects.back()->AddComponent<MeshRenderer>("m" + std::to_string(i));
    }
    // Switch off every third, destroy every fourth, in an order that exercises the swap removal.
    for (int i = 11; i >= 0; --i)
        if (i % 3 == 0) objects[i]->SetActive(false);
    // Destroys 1, 5 and 9. Object 9 was already switched off above, so this also covers destroying
    // a renderer that has left the list.
    for (int i = 0; i < 12; ++i)
        if (i % 4 == 1) rig.engine.scene().Destroy(*objects[i]);
    const RenderFrame& frame = rig.Frame();
    std::set<std::string> drawn;
    for (const RenderItem& item : frame.items) drawn.insert(item.name);
    std::set<std::string> expected;
    // Left over are 2, 4, 7, 8, 10 and 11: not a multiple of three, and not one of the destroyed.
    for (int i = 0; i < 12; ++i)
        if (i % 3 != 0 && i % 4 != 1) expected.insert("m" + std::to_string(i));
    EXPECT_EQ(drawn, expected);
    // The set of names would hide a renderer drawn twice; comparing the sizes brings it to light.
    EXPECT_EQ(frame.items.size(), expected.size());
}

TEST(RenderFrameSnapshot, FrameCarriesPoseSettingsAndEachKindsData) {
    RenderRig rig;
    rig.world->settings().fog = true;
    rig.world->settings().fogColor = Color{0.1f, 0.2f, 0.3f, 1};
    rig.world->settings().fogDensity = 0.05f;
    rig.world->settings().ambientLight = Color{0.4f, 0.4f, 0.5f, 1};
    GameObject& camObject = rig.Object("camera");
    Camera& cam = camObject.AddComponent<Camera>();
    cam.backgroundColor = Color{0, 0, 0, 1};
    cam.clear = CameraClear::DepthOnly;

    GameObject& parent = rig.Object("monster");
    parent.transform().SetPosition(Vec3(10, 0, 0));
    parent.transform().SetLocalScale(Vec3(2));
    GameObject& model = rig.Object("model", &parent.transform());
    model.transform().SetLocalPosition(Vec3(0, 1, 0));
    model.SetLayer(8);
    model.AddComponent<MeshRenderer>("orc", MakeMaterial("orc_skin"));

    GameObject& icon = rig.Object("icon");
    auto& sprite = icon.AddComponent<SpriteRenderer>("Bag/icon_sword");
    sprite.flipX = true;
    sprite.color = Color{1, 1, 0, 1};
    sprite.sortingOrder = 3;
    // A second renderer on the same object. Each gives an item of its own with its own colour, as
    // the sprite and text checks below show.
    icon.AddComponent<TextMesh>("-42").color = Color{1, 0, 0, 1};

    GameObject& aim = rig.Object("aim");
    aim.transform().SetPosition(Vec3(10, 0, 0));
    aim.transform().SetLocalScale(Vec3(2));
    auto& line = aim.AddComponent<LineRenderer>();
    line.positions = {Vec3(0), Vec3(1, 0, 0)};
    line.useWorldSpace = false;
    line.width = 0.3f;

    const RenderFrame& frame = rig.Frame();
    EXPECT_EQ(frame.frame, rig.engine.time().frameCount());
    EXPECT_EQ(frame.width, kDefaultScreenWidth);
    EXPECT_EQ(frame.settings, rig.world->settings());
    EXPECT_EQ(frame.camera.clear, CameraClear::DepthOnly);
    EXPECT_EQ(frame.camera.backgroundColor, (Color{0, 0, 0, 1}));
    EXPECT_EQ(rig.screen->framesDrawn(), 1);

    auto meshes = rig.screen->ItemsOf(RenderKind::Mesh);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->layer, 8);
    EXPECT_EQ(meshes[0]->material, "orc_skin");
    const glm::vec4 origin = meshes[0]->world * glm::vec4(0, 0, 0, 1);
    const glm::vec4 tip = meshes[0]->world * glm::vec4(1, 0, 0, 1);
    // The parent's scale of 2 turns the local (0, 1, 0) into (0, 2, 0), and its position adds 10
    // along x.
    EXPECT_EQ(Vec3(origin), Vec3(10, 2, 0)) << "the child's world position";
    // A step of one unit in the model's own space is two units long in the world. Taking the
    // difference of two points leaves out the position.
    EXPECT_NEAR(Distance(Vec3(tip), Vec3(origin)), 2.0f, 1e-5f) << "and its inherited scale";

    auto sprites = rig.screen->ItemsOf(RenderKind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->name, "Bag/icon_sword");
    EXPECT_TRUE(sprites[0]->flipX);
    EXPECT_FALSE(sprites[0]->flipY);
    EXPECT_EQ(sprites[0]->sortingOrder, 3);
    EXPECT_EQ(sprites[0]->color, (Color{1, 1, 0, 1}));

    auto texts = rig.screen->ItemsOf(RenderKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "-42");
    EXPECT_EQ(texts[0]->color, (Color{1, 0, 0, 1}));

    auto lines = rig.screen->ItemsOf(RenderKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // With local points, (1, 0, 0) is scaled to (2, 0, 0) and moved by the object's position to
    // (12, 0, 0).
    EXPECT_EQ(lines[0]->points, (std::vector<Vec3>{Vec3(10, 0, 0), Vec3(12, 0, 0)}))
        << "local points moved to world";
    // The width goes into the item as it was set, although the object is scaled by 2.
    EXPECT_EQ(lines[0]->size, 0.3f);
    line.useWorldSpace = true;
    rig.Frame();
    // Asks for the items again, since the earlier list describes the previous frame. In world
    // space the points pass through unchanged, whatever the object's position and scale.
    EXPECT_EQ(rig.screen->ItemsOf(RenderKind::Line)[0]->points, line.positions);
    EXPECT_EQ(rig.screen->framesDrawn(), 2);
}

TEST(RenderFrameSnapshot, NothingToDrawIsLeftOut) {
    RenderRig rig;
    // No sprite name, no text and no points: each of these three renderers is active and enabled
    // but has nothing to show.
    rig.Object("a").AddComponent<SpriteRenderer>();
    rig.Object("b").AddComponent<TextMesh>();
    rig.Object("c").AddComponent<LineRenderer>();
    EXPECT_TRUE(rig.Frame().items.empty());
    // They stay listed all the same, so a renderer can appear as soon as it is given something to
    // draw.
    EXPECT_EQ(rig.world->renderers().size(), 3u);
}

TEST(RenderFrameSnapshot, WithoutABackendFramesAreStillBuilt) {
    Engine engine;
    // No backend is handed over here, so the frame is read from the world and not from a
    // recording.
    RenderWorld& world = engine.AddSystem<RenderWorld>();
    engine.scene().CreateObject("hero").AddComponent<MeshRenderer>("hero");
    engine.Frame();
    ASSERT_EQ(world.lastFrame().items.size(), 1u);
    EXPECT_EQ(world.lastFrame().items[0].name, "hero");
}

TEST(RenderFrameSnapshot, AWorldThatBuildsNoFramesStillAgesItsRenderers) {
    Engine engine;
    RenderWorld& world = engine.AddSystem<RenderWorld>();
    // Turned off before the first frame, so the empty result below cannot be an older frame.
    world.SetBuildFrames(false);
    engine.scene().CreateObject("hero").AddComponent<MeshRenderer>("hero");
    auto& sparks = engine.scene().CreateObject("sparks").AddComponent<ParticleSystem>();
    sparks.Play();
    engine.Frame();
    EXPECT_TRUE(world.lastFrame().items.empty()) << "no frame is built, so none is kept";
    // The cycle time moves only if the system was simulated, which makes it proof of ageing
    // without any frame to look at.
    EXPECT_GT(sparks.cycleTime(), 0.0f) << "particles age whether or not anyone draws them";
    world.SetBuildFrames(true);
    engine.Frame();
    EXPECT_FALSE(world.lastFrame().items.empty());
}

}  // namespace
}  // namespace platform
