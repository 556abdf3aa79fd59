/*
 * Checks that a camera's mapping between world and screen is consistent in both directions, with
 * its pick rays and with the matrices handed to the renderer. The projection tests run once for
 * each lens in the table further down: the fixture places a camera from the lens, and each test
 * then compares results with plain geometry. The remaining tests cover which camera counts as the
 * main one and what happens with unusable lens values.
 */
#include "platform/render/camera.h"

#include "render_test_rig.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::RenderRig;

// fov is the vertical angle in degrees; the horizontal one follows from width / height, both in
// pixels.
struct Lens {
    Vec3 position;
    Vec3 lookAt;
    float fov;
    int width, height;
};

class CameraProjection : public ::testing::TestWithParam<Lens> {
protected:
    // Position comes before LookAt, because the direction to the target depends on where the
    // camera stands. The reference is good only while the fixture's rig lives.
    Camera& Make() {
        const Lens& lens = GetParam();
        rig.world->SetScreenSize(lens.width, lens.height);
        GameObject& o = rig.Object("camera");
        o.transform().SetPosition(lens.position);
        o.transform().LookAt(lens.lookAt);
        Camera& cam = o.AddComponent<Camera>();
        cam.fieldOfView = lens.fov;
        return cam;
    }
    RenderRig rig;
};

TEST_P(CameraProjection, WorldToScreenToWorldComesBackAtSeveralPoints) {
    Camera& cam = Make();
    const Lens& lens = GetParam();
    const Vec3 forward = cam.transform().forward();
    const Vec3 right = cam.transform().right();
    const Vec3 up = cam.transform().up();
    // The points lie on and off the view axis, from depth 0.5 to 400, and the last is a fixed
    // world position unrelated to the lens.
    for (Vec3 p :
         {lens.lookAt, lens.lookAt + right * 3.0f, lens.lookAt - up * 2.0f + right,
          lens.position + forward * 0.5f, lens.position + forward * 400.0f - up * 90.0f, Vec3(7, -1, 13)}) {
        SCOPED_TRACE(::testing::PrintToString(p));
        const Vec3 screen = cam.WorldToScreenPoint(p);
        EXPECT_NEAR(screen.z, glm::dot(p - lens.position, forward), 1e-3f) << "z is the depth along forward";
        const Vec3 back = cam.ScreenToWorldPoint(screen);
        // The tolerance grows with depth because float error does: 0.001 up to depth 1, 0.4 at
        // depth 400.
        EXPECT_NEAR(Distance(back, p), 0.0f, 1e-3f * std::max(1.0f, screen.z));

        if (screen.z > 0) {
            const CameraRay ray = cam.ScreenPointToRay(Vec2(screen));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            EXPECT_NEAR(glm::dot(ray.origin - lens.position, forward), cam.nearClip, 1e-4f)
                << "the ray starts on the near plane";
            // Projects p onto the ray. This is a distance only because the direction has unit
            // length, and GetPoint gives p back only if p lies on the ray's line.
            const float along = glm::dot(p - ray.origin, ray.direction);
            EXPECT_NEAR(Distance(ray.GetPoint(along), p), 0.0f, 1e-3f * std::max(1.0f, screen.z));
        }
    }
}

TEST_P(CameraProjection, ScreenIsTopLeftOriginWithYDownAndTheViewCentreInTheMiddle) {
    Camera& cam = Make();
    const Lens& lens = GetParam();
    // The look-at point is on the view axis, so it must land mid-screen, at (640, 360) for 1280 x
    // 720.
    const Vec3 centre = cam.WorldToScreenPoint(lens.lookAt);
    EXPECT_NEAR(centre.x, lens.width / 2.0f, 1e-2f);
    EXPECT_NEAR(centre.y, lens.height / 2.0f, 1e-2f);
    EXPECT_GT(cam.WorldToScreenPoint(lens.lookAt + cam.transform().right()).x, centre.x);
    EXPECT_LT(cam.WorldToScreenPoint(lens.lookAt + cam.transform().up()).y, centre.y) << "y grows downwards";

    // The top edge of the view at the look-at depth is exactly at the screen's top row.
    const float depth = centre.z;
    // For the 90 degree lens at depth 5, tan(45°) is 1 and half the view is 5 units high, so a
    // point 5 units up must land on y = 0. This pins fov as the vertical angle.
    const float halfHeight = depth * std::tan(glm::radians(lens.fov) / 2);
    const Vec3 top = cam.WorldToScreenPoint(lens.lookAt + cam.transform().up() * halfHeight);
    EXPECT_NEAR(top.y, 0.0f, 1e-2f);
}

TEST_P(CameraProjection, PointsBehindTheCameraHaveNegativeDepth) {
    Camera& cam = Make();
    // The sideways step keeps the point off the view axis, so x is not trivially the screen
    // centre.
    const Vec3 behind =
        cam.transform().position() - cam.transform().forward() * 5.0f + cam.transform().right();
    const Vec3 s = cam.WorldToScreenPoint(behind);
    EXPECT_NEAR(s.z, -5.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    // This point has depth 0, where a plain perspective divide would divide by zero.
    const Vec3 beside = cam.WorldToScreenPoint(cam.transform().position() + cam.transform().right());
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y)) << "the camera's own plane stays finite";
}

TEST_P(CameraProjection, FrameMatricesAgreeWithTheScreenMapping) {
    Camera& cam = Make();
    const Lens& lens = GetParam();
    const RenderFrame& frame = rig.Frame();
    ASSERT_TRUE(frame.camera.present);
    for (Vec3 p : {lens.lookAt, lens.lookAt + Vec3(2, 1, -1), Vec3(7, -1, 13)}) {
        const Vec3 screen = cam.WorldToScreenPoint(p);
        // With a perspective matrix, clip.w is the depth along forward, the same number
        // WorldToScreenPoint returns as z. Dividing by it gives -1..1 across the view, so x = 0
        // becomes 640 on a 1280 wide screen.
        const glm::vec4 clip = frame.camera.projection * frame.camera.view * glm::vec4(p, 1.0f);
        EXPECT_NEAR(clip.w, screen.z, 1e-3f);
        EXPECT_NEAR((clip.x / clip.w + 1) / 2 * lens.width, screen.x, 0.05f);
        // GL's window y runs up; the screen convention's runs down.
        EXPECT_NEAR((1 - clip.y / clip.w) / 2 * lens.height, screen.y, 0.05f);
        // Between -1 and 1 means the point lies between the near and far planes.
        EXPECT_GT(clip.z / clip.w, -1.0f);
        EXPECT_LT(clip.z / clip.w, 1.0f);
    }
}

// The third lens is taller than wide, which would expose a fov applied to the width. The last
// looks almost straight down, close to where a look-at rotation with a vertical up vector breaks
// down.
INSTANTIATE_TEST_SUITE_P(CameraLenses, CameraProjection,
                         ::testing::Values(Lens{{0, 10, -10}, {0, 0, 0}, 60, 1280, 720},
                                           Lens{{4, 2, 3}, {-6, 0.5f, 9}, 35, 800, 600},
                                           Lens{{0, 0, 0}, {0, 0, 5}, 90, 720, 1280},
                                           Lens{{1, 30, 1}, {1.5f, 0, 2}, 20, 1920, 1080}));

TEST(CameraLookup, MainCameraPrefersTheTagThenTheFirstActive) {
    RenderRig rig;
    EXPECT_EQ(rig.world->mainCamera(), nullptr);
    EXPECT_FALSE(rig.Frame().camera.present);

    Camera& minimap = rig.Object("minimap").AddComponent<Camera>();
    EXPECT_EQ(rig.world->mainCamera(), &minimap) << "without a tagged camera, the first active one";
    GameObject& mainObject = rig.Object("main");
    mainObject.SetTag(std::string(kMainCameraTag));
    Camera& main = mainObject.AddComponent<Camera>();
    EXPECT_EQ(rig.world->mainCamera(), &main);
    const RenderFrame& frame = rig.Frame();
    EXPECT_EQ(frame.camera.object, mainObject.slot());

    // An inactive camera loses its claim even with the tag, so the choice falls back to the
    // untagged one.
    mainObject.SetActive(false);
    EXPECT_EQ(rig.world->mainCamera(), &minimap);
    rig.engine.scene().Destroy(minimap.gameObject());
    // The result is checked after one more frame, not straight after Destroy. The tagged camera
    // still exists but is inactive, so the empty list below also shows that inactive cameras are
    // not listed.
    rig.engine.Frame();
    EXPECT_EQ(rig.world->mainCamera(), nullptr);
    EXPECT_TRUE(rig.world->cameras().empty());
}

TEST(CameraLookup, UnusableLensValuesStayFinite) {
    CameraView v;
    // Each value would break the projection in its own way: a zero angle makes tan() zero, a zero
    // width spoils the aspect ratio, and NaN slips through ordinary comparisons. Only finiteness
    // is asked for, not particular numbers.
    v.fieldOfView = 0;
    v.nearClip = -1;
    v.farClip = -5;
    v.width = 0;
    v.height = std::nanf("");
    const Vec3 s = WorldToScreen(v, Vec3(1, 2, 3));
    const glm::mat4 proj = ProjectionMatrix(v);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(proj[c][r]));
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
}

}  // namespace
}  // namespace platform
