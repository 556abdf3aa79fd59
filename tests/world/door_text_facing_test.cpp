#include "world/door.h"

#include <gtest/gtest.h>

#include "world/rooms_rig.h"

#include "platform/render/camera.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_world.h"

#include <optional>
#include <string>

namespace kaltor::world_tests {
namespace {

using platform::Vec3;

// As the play world frames the hero: from above and behind, looking along +z.
const Vec3 kGameCameraOffset{0, 17, -12.5f};
// The barrier slabs of the door template reach 0.08 out of the door's plane on either side.
constexpr float kBarrierFace = 0.08f;
constexpr float kNearTheDoor = 5;  // doors stand 50 apart

class DoorTextFacingTest : public RoomsTest {
protected:
    // A camera at the game's angle over a hero standing at `hero`.
    void CameraOver(const Vec3& hero) {
        platform::GameObject& o = engine->scene().CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.AddComponent<platform::Camera>();
        o.transform().SetPosition(hero + kGameCameraOffset);
        o.transform().SetRotation(platform::LookRotation(-kGameCameraOffset, platform::kIdentityRotation));
    }

    // The text of that door (room 1's price shows on the hub's door too).
    const platform::RenderItem* TextItem(const platform::RenderFrame& frame, const Door& door,
                                         const std::string& text) {
        for (const platform::RenderItem& item : frame.items)
            if (item.kind == platform::RenderKind::Text && item.text == text &&
                glm::length(Vec3(item.world[3]) - door.transform().position()) < kNearTheDoor)
                return &item;
        return nullptr;
    }
};

TEST_F(DoorTextFacingTest, ALockedSidesTextsStandUprightToTheCameraOnTheSideOfTheHeroWhoPays) {
    // Both rooms locked, so door 2 shows a price on either side.
    BuildMap({{1, 0, 1200, 2400}, {2, 0, 300, 1200}});
    Door& door = *DoorTo(2);
    const Vec3 doorAt = door.transform().position();
    const Vec3 forward = door.transform().forward();
    CameraOver(doorAt + forward * 3.0f);
    platform::RenderFrame frame;
    engine->system<platform::RenderWorld>()->Snapshot(0, frame);
    ASSERT_TRUE(frame.camera.present);
    const glm::mat4& view = frame.camera.view;
    const Vec3 cameraRight = glm::normalize(Vec3(view[0][0], view[1][0], view[2][0]));
    const Vec3 cameraUp = glm::normalize(Vec3(view[0][1], view[1][1], view[2][1]));

    struct Case {
        int side;
        const char* price;
        const char* percent;
        float payer;  // along the door's forward axis: side 0's payer stands in front of it
    };
    for (const Case& c : {Case{0, "900", "25.00%", 1.0f}, Case{1, "1.2K", "50.00%", -1.0f}}) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(PriceText(door, c.side), c.price);
        EXPECT_EQ(PercentText(door, c.side), c.percent);
        for (const char* text : {c.price, c.percent}) {
            SCOPED_TRACE(text);
            const platform::RenderItem* item = TextItem(frame, door, text);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->faceCamera);
            // Turned to the camera, every corner of the line, even one as wide as it is tall twice
            // over, stays out of the barrier on the payer's side.
            const Vec3 at(item->world[3]);
            const float halfHeight = item->size * glm::length(Vec3(item->world[1])) * 0.5f;
            for (float across : {-1.0f, 1.0f})
                for (float upDown : {-1.0f, 1.0f}) {
                    const Vec3 corner =
                        at + cameraRight * (across * 2.0f * halfHeight) + cameraUp * (upDown * halfHeight);
                    EXPECT_GT(glm::dot(corner - doorAt, forward) * c.payer, kBarrierFace)
                        << "corner " << across << ", " << upDown;
                }
        }
    }
}

// A door approached from its far side is seen from behind by the following camera.
TEST_F(DoorTextFacingTest, WithOneRoomOpenTheTextsStandOnTheFaceTheCameraLooksAt) {
    BuildMap({{1, 0, 0, 0}, {2, 0, 300, 1200}});
    Door& door = *DoorTo(2);
    const Vec3 doorAt = door.transform().position();
    const Vec3 forward = door.transform().forward();
    CameraOver(doorAt + forward * 3.0f);
    platform::Transform& camera = engine->system<platform::RenderWorld>()->mainCamera()->transform();
    struct Case {
        const char* camera;
        Vec3 at;
        float face;  // along the door's forward axis
    };
    for (const Case& c :
         {Case{"over the payer", camera.position(), 1.0f},
          Case{"on the locked room's side", doorAt - forward * 12.0f + Vec3(0, 17, 0), -1.0f}}) {
        SCOPED_TRACE(c.camera);
        camera.SetPosition(c.at);
        camera.SetRotation(platform::LookRotation(doorAt - c.at, platform::kIdentityRotation));
        engine->Frame();
        platform::RenderFrame frame;
        engine->system<platform::RenderWorld>()->Snapshot(0, frame);
        int texts = 0;
        for (const platform::RenderItem& item : frame.items) {
            const Vec3 at(item.world[3]);
            if (item.kind != platform::RenderKind::Text || glm::length(at - doorAt) >= kNearTheDoor) continue;
            ++texts;
            EXPECT_TRUE(item.faceCamera) << item.text;
            EXPECT_GT(glm::dot(at - doorAt, forward) * c.face, kBarrierFace) << item.text;
        }
        EXPECT_EQ(texts, 2);  // room 2's price and share; room 1's barrier is down with its texts
    }
}

}  // namespace
}  // namespace kaltor::world_tests
