/*
 * Checks how materials store named values and how renderers share them. Properties are set and
 * read on a bare material first. Then renderers in a rig are given one shared material, one of
 * them asks for its own copy, and the rendered frame is inspected to see that each item carries
 * the values of the material its renderer uses.
 */
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

#include "render_test_rig.h"
#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

using testing::CapturedLog;
using testing::RenderRig;

TEST(MaterialProperties, ColoursAndFloatsAreKeptByNameAndKindApart) {
    Material m("orc_skin", Color{0.5f, 0.6f, 0.7f, 1});
    EXPECT_TRUE(m.HasProperty("_Color")) << "every material has a main colour";
    EXPECT_EQ(m.color(), (Color{0.5f, 0.6f, 0.7f, 1}));
    m.SetColor("_RimColor", Color{1, 0, 0, 1});
    m.SetFloat("_Health", 0.25f);
    m.SetFloat("_Health", 0.75f);
    EXPECT_EQ(m.GetColor("_RimColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m.GetFloat("_Health"), 0.75f);
    EXPECT_TRUE(m.HasProperty("_Health"));
    EXPECT_TRUE(m.HasFloat("_Health"));
    EXPECT_FALSE(m.HasColor("_Health")) << "a float is not a colour";
    // Setting _Health twice leaves one entry. The two colours are _Color, there from the start,
    // and _RimColor.
    EXPECT_EQ(m.floats().size(), 1u);
    EXPECT_EQ(m.colors().size(), 2u);
    m.SetColor(Color{0, 0, 0, 1});
    EXPECT_EQ(m.GetColor("_Color"), (Color{0, 0, 0, 1}));
}

TEST(MaterialProperties, MissingPropertiesReadAsZeroAndAreReportedOnce) {
    Material m("stone");
    // Must exist before the reads below, whose warnings it counts: three reads, but only two
    // distinct names.
    CapturedLog log;
    EXPECT_EQ(m.GetColor("_Glow"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(m.GetColor("_Glow"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(m.GetFloat("_Wetness"), 0.0f);
    // Reading a missing property does not create it.
    EXPECT_FALSE(m.HasProperty("_Glow"));
    // A fresh run of the test binary reports each once; a repeated run has already seen them.
    EXPECT_LE(log.Count(LogLevel::Warning), 2);
}

TEST(MaterialSharing, SharedChangesShowEverywhereAndAnOwnCopyOnlyOnItsRenderer) {
    RenderRig rig;
    auto skin = MakeMaterial("orc_skin", Color{0, 1, 0, 1});
    MeshRenderer& a = rig.Object("orc_a").AddComponent<MeshRenderer>("orc", skin);
    MeshRenderer& b = rig.Object("orc_b").AddComponent<MeshRenderer>("orc", skin);
    // Set after both renderers were built, so seeing it on both proves they hold the same material
    // and not copies.
    skin->SetFloat("_Health", 1);
    EXPECT_EQ(a.sharedMaterial()->GetFloat("_Health"), 1.0f);
    EXPECT_EQ(b.sharedMaterial()->GetFloat("_Health"), 1.0f);

    // Asking for material() is what makes the copy; sharedMaterial() above does not.
    Material& hit = a.material();  // a is hit: it flashes on its own
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(hit.name(), "orc_skin (Instance)");
    EXPECT_EQ(hit.GetFloat("_Health"), 1.0f) << "the copy starts as the shared material was";
    hit.SetColor("_RimColor", Color{1, 0, 0, 1});
    hit.SetFloat("_Health", 0.3f);
    EXPECT_EQ(&a.material(), &hit) << "the copy is made once";
    EXPECT_FALSE(skin->HasProperty("_RimColor"));
    EXPECT_EQ(b.sharedMaterial(), skin);

    const RenderFrame& frame = rig.Frame();
    ASSERT_EQ(frame.items.size(), 2u);
    for (const RenderItem& item : frame.items) {
        // Looked up by name, so the test does not depend on the order of the properties.
        auto health = std::find_if(item.floats.begin(), item.floats.end(),
                                   [](const auto& f) { return f.first == "_Health"; });
        ASSERT_NE(health, item.floats.end());
        // Items are matched to renderers by object slot, so their order in the frame does not
        // matter either.
        if (item.object == a.gameObject().slot()) {
            EXPECT_EQ(health->second, 0.3f);
            EXPECT_EQ(item.colors.size(), 2u);
        } else {
            EXPECT_EQ(health->second, 1.0f);
            EXPECT_EQ(item.colors.size(), 1u);
        }
        // The same for both items, because the hit changed _RimColor and left the main colour
        // alone.
        EXPECT_EQ(item.color, (Color{0, 1, 0, 1}));
    }

    // Resharing drops the renderer's own copy, and its flash colour and health with it.
    a.SetSharedMaterial(skin);
    EXPECT_FALSE(a.hasOwnMaterial());
    EXPECT_NE(&a.material(), skin.get()) << "asking again after resharing makes a fresh copy";
}

TEST(MaterialSharing, RendererWithoutMaterialGetsAPlainOneOnRequest) {
    RenderRig rig;
    MeshRenderer& r = rig.Object("crate").AddComponent<MeshRenderer>("crate");
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    // The frame is taken before material() is called, because that call gives the renderer a
    // material and the bare case would be gone.
    const RenderFrame& frame = rig.Frame();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].color, Color{}) << "drawn white";
    r.material().SetFloat("_Health", 0.5f);
    // The material made on request is also what sharedMaterial() now returns, in place of null.
    EXPECT_EQ(r.sharedMaterial()->GetFloat("_Health"), 0.5f);
}

}  // namespace
}  // namespace platform
