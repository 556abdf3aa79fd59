// Monsters, pickups and effects from template files: colliders, renderers, cameras and sounds take the
// values written, and work in the physics, render and audio systems as code-made ones do.

#include "template_test_support.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"

namespace platform::template_test {
namespace {

// The numbers here work together in the test that uses them. The scale of 2 lifts the capsule's
// centre from (0, 1, 0) to (0, 2, 0) in the world, and the Shield's box has the same local centre,
// so only its disabled flag keeps it out of the query made there.
constexpr const char* kOrc = R"({
  "tag": "Enemy", "layer": "Enemy", "scale": [2, 2, 2],
  "components": [{"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 1.8}],
  "children": [
    {"name": "Range", "position": [0, 0, 1],
     "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 3}]},
    {"name": "Shield", "rotation": [0, 90, 0],
     "components": [{"type": "BoxCollider", "size": [1, 2, 0.5], "center": [0, 1, 0], "enabled": false}]},
    {"name": "Model", "components": [
      {"type": "MeshRenderer", "mesh": "orc",
       "material": {"name": "OrcSkin", "colors": {"_Color": "#FF0000", "_RimColor": [0, 0, 1, 0.5]},
                    "floats": {"_Health": 0.5}}}]}
  ]
})";

using TemplateSceneComponents = TemplateFixture;

TEST_F(TemplateSceneComponents, CollidersAndMeshRenderersTakeTheirProperties) {
    // The template gives its layer by name, so the name is set before the text is loaded and
    // built; the object's layer then reads back as 9.
    systems.physics->SetLayerName(9, "Enemy");
    ASSERT_TRUE(Load({{"Enemy/Orc", kOrc}}).ok());
    GameObject& orc = Make("Enemy/Orc");
    EXPECT_EQ(orc.tag(), "Enemy");
    EXPECT_EQ(orc.layer(), 9) << "layer names are the physics world's";
    EXPECT_EQ(orc.transform().localScale(), Vec3(2));

    const auto& body = *orc.GetComponent<CapsuleCollider>();
    EXPECT_EQ(body.center, Vec3(0, 1, 0));
    // Exact comparison works because the number is stored, not calculated. The f suffix matters:
    // 0.4 as a double is not equal to the nearest float.
    EXPECT_EQ(body.radius, 0.4f);
    EXPECT_EQ(body.height, 1.8f);
    EXPECT_FALSE(body.isTrigger);
    const auto& range = *Node(orc, "Range").GetComponent<SphereCollider>();
    EXPECT_TRUE(range.isTrigger);
    EXPECT_EQ(range.radius, 3);
    EXPECT_EQ(Node(orc, "Range").transform().localPosition(), Vec3(0, 0, 1));
    const auto& shield = *Node(orc, "Shield").GetComponent<BoxCollider>();
    EXPECT_EQ(shield.size, Vec3(1, 2, 0.5f));
    EXPECT_FALSE(shield.enabled());
    // The angle passes through a rotation and back, so it is compared with a tolerance, unlike the
    // plain values above.
    EXPECT_NEAR(YawDegrees(Node(orc, "Shield").transform().localRotation()), 90, 1e-3);

    // In the world: the body and the range answer a query at the body's centre; the disabled shield,
    // whose box would hold that point too, does not.
    std::vector<Collider*> hits = systems.physics->OverlapSphere({0, 2, 0}, 0.1f);
    // This also fixes the order, the root's collider before the child's, and shows that triggers
    // are reported. The range's centre is at (0, 0, 2) in the world, about 2.83 from the query
    // point, which is within its radius of 3 even before scaling.
    EXPECT_EQ(hits, (std::vector<Collider*>{orc.GetComponent<CapsuleCollider>(),
                                            Node(orc, "Range").GetComponent<SphereCollider>()}));

    const auto& model = *Node(orc, "Model").GetComponent<MeshRenderer>();
    EXPECT_EQ(model.mesh, "orc");
    ASSERT_NE(model.sharedMaterial(), nullptr);
    const Material& skin = *model.sharedMaterial();
    EXPECT_EQ(skin.name(), "OrcSkin");
    // A six-digit hex colour says nothing of alpha, which comes out as 1. The value written under
    // "_Color" is what color() returns.
    EXPECT_EQ(skin.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(skin.GetColor("_RimColor"), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(skin.GetFloat("_Health"), 0.5f);

    // One material for every instance, as a shared asset; a renderer that asks for its own gets a copy.
    GameObject& second = Make("Enemy/Orc");
    auto& secondModel = *Node(second, "Model").GetComponent<MeshRenderer>();
    // Compared before material() is called below, because that call ends the sharing for this
    // renderer.
    EXPECT_EQ(secondModel.sharedMaterial(), model.sharedMaterial());
    secondModel.material().SetColor(Color{0, 1, 0, 1});
    // `skin` refers to the shared material, so it must still be red after the second orc's copy
    // has been painted green.
    EXPECT_EQ(skin.color(), (Color{1, 0, 0, 1}));

    // The backend records what a frame draws, so a frame has to run before its items are read.
    engine.Frame();
    std::vector<const RenderItem*> drawn = renderBackend->ItemsNamed(RenderKind::Mesh, "orc");
    // Stops the test here if an item is missing, as the lines below index both. They expect the
    // first orc with the shared material and then the second, whose copy has " (Instance)" added
    // to its name.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->material, "OrcSkin");
    EXPECT_EQ(drawn[0]->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(drawn[1]->material, "OrcSkin (Instance)");
}

TEST_F(TemplateSceneComponents, RenderersCameraControllerAndSoundTakeTheirProperties) {
    // The AudioSource below refers to this clip by name and is expected to play as soon as the
    // object is built, so the clip is registered before that.
    systems.resources->RegisterClip(MakeAudioClip("coin", 0.5f));
    // Eight different components sit on one object, so a single Make covers them and each is
    // fetched by its type. ASSERT is used because nothing after it makes sense if the text fails
    // to load.
    ASSERT_TRUE(Load({{"Drop/Coin", R"({"components": [
        {"type": "SpriteRenderer", "sprite": "Drop/coin", "color": "#FFD700", "flipX": true, "sortingOrder": 3},
        {"type": "TextMesh", "text": "+5", "color": [1, 1, 0], "characterSize": 0.25, "visible": false},
        {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 3]], "width": 0.5, "useWorldSpace": false},
        {"type": "TrailRenderer", "lifetime": 0.25, "width": 0.1, "minVertexDistance": 0.2, "emitting": false},
        {"type": "ParticleSystem", "settings": {"burstCount": 12, "loop": false, "startColor": "#00FFFF",
                                                "playOnAwake": false}},
        {"type": "Camera", "fieldOfView": 40, "nearClip": 0.5, "farClip": 200, "clear": "DepthOnly",
         "backgroundColor": "#000000"},
        {"type": "CharacterController", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "skinWidth": 0.02},
        {"type": "AudioSource", "clip": "coin", "volume": 0.5, "loop": true, "pitch": 1.5}
    ]})"}}).ok());
    GameObject& coin = Make("Drop/Coin");

    const auto& sprite = *coin.GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite.sprite, "Drop/coin");
    // The hex pair D7 is 215, and a channel is that byte divided by 255.
    EXPECT_EQ(sprite.color, (Color{1, 215 / 255.0f, 0, 1}));
    EXPECT_TRUE(sprite.flipX);
    EXPECT_FALSE(sprite.flipY);
    EXPECT_EQ(sprite.sortingOrder, 3);
    const auto& label = *coin.GetComponent<TextMesh>();
    EXPECT_EQ(label.text, "+5");
    // Three numbers are enough for a colour; the missing alpha becomes 1.
    EXPECT_EQ(label.color, (Color{1, 1, 0, 1}));
    EXPECT_EQ(label.characterSize, 0.25f);
    EXPECT_FALSE(label.visible());
    const auto& line = *coin.GetComponent<LineRenderer>();
    EXPECT_EQ(line.positions, (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}}));
    EXPECT_EQ(line.width, 0.5f);
    EXPECT_FALSE(line.useWorldSpace);
    const auto& trail = *coin.GetComponent<TrailRenderer>();
    EXPECT_EQ(trail.lifetime, 0.25f);
    EXPECT_EQ(trail.minVertexDistance, 0.2f);
    EXPECT_FALSE(trail.emitting);
    const auto& sparks = *coin.GetComponent<ParticleSystem>();
    EXPECT_EQ(sparks.settings.burstCount, 12);
    EXPECT_FALSE(sparks.settings.loop);
    EXPECT_EQ(sparks.settings.startColor, (Color{0, 1, 1, 1}));
    // The template fills in only some of the settings. Comparing with a fresh ParticleSettings
    // shows that the others keep their defaults, and the check stays right if the default rate is
    // changed.
    EXPECT_EQ(sparks.settings.emissionRate, ParticleSettings{}.emissionRate);
    // Holds only if the settings are in place before the component wakes; applied later, they
    // would come too late to stop it from starting.
    EXPECT_FALSE(sparks.isPlaying()) << "playOnAwake was off when it woke";
    const auto& eye = *coin.GetComponent<Camera>();
    EXPECT_EQ(eye.fieldOfView, 40);
    EXPECT_EQ(eye.nearClip, 0.5f);
    EXPECT_EQ(eye.farClip, 200);
    // Enum values are written in the template by name.
    EXPECT_EQ(eye.clear, CameraClear::DepthOnly);
    EXPECT_EQ(eye.backgroundColor, (Color{0, 0, 0, 1}));
    const auto& walker = *coin.GetComponent<CharacterController>();
    EXPECT_EQ(walker.center, Vec3(0, 0.9f, 0));
    EXPECT_EQ(walker.radius, 0.3f);
    EXPECT_EQ(walker.height, 1.8f);
    EXPECT_EQ(walker.skinWidth, 0.02f);

    const auto& sound = *coin.GetComponent<AudioSource>();
    ASSERT_NE(sound.clip(), nullptr);
    EXPECT_EQ(sound.clip()->name, "coin");
    EXPECT_TRUE(sound.isPlaying()) << "plays on awake with the clip the template named";
    // No frame has run in this test, so the voice was started while the object was being built.
    // Exactly one voice also makes begin() below valid and unambiguous.
    ASSERT_EQ(audioBackend->voices().size(), 1u);
    const RecordingAudioBackend::Voice& voice = audioBackend->voices().begin()->second;
    EXPECT_EQ(voice.clip, "coin");
    EXPECT_EQ(voice.volume, 0.5f);
    EXPECT_TRUE(voice.loop);
    EXPECT_EQ(voice.pitch, 1.5f);
}

}  // namespace
}  // namespace platform::template_test
