#pragma once
// Perspective projection between the world and the screen, apart from any component so the
// renderer, the UI and tests share one definition.
//
// Conventions: the camera looks along its +Z with +Y up and +X right (the scene's left-handed,
// Y-up frame). Screen points are in pixels with the origin at the top-left corner and y growing
// downwards, the one screen convention of the runtime (input and the UI use it too); their z is the depth in
// world units along the camera's forward axis, negative for a point behind the camera (its x and y are then
// mirrored, as any perspective divide does).

#include "platform/math.h"

namespace platform {

inline constexpr int kDefaultScreenWidth = 1280;
inline constexpr int kDefaultScreenHeight = 720;

struct CameraView {
    Vec3 position{0.0f};
    Quat rotation{kIdentityRotation};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float width = kDefaultScreenWidth;  // pixels
    float height = kDefaultScreenHeight;
};

// A half-line from a screen point into the world; direction has unit length.
struct CameraRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The view with values a projection can use: field of view within 1..179 degrees, near plane
// above zero, far beyond near, a screen of at least one pixel. Anything else was a mistake.
CameraView UsableView(const CameraView& view);

Vec3 WorldToScreen(const CameraView& view, const Vec3& world);
// `screen.z` is the depth along the camera's forward axis at which to place the point.
Vec3 ScreenToWorld(const CameraView& view, const Vec3& screen);
// Starts on the near plane.
CameraRay ScreenRay(const CameraView& view, const Vec2& screen);

// World to camera space (x right, y up, z forward).
glm::mat4 ViewMatrix(const CameraView& view);
// Camera space to clip space for OpenGL: depth from -1 at the near plane to 1 at the far plane.
glm::mat4 ProjectionMatrix(const CameraView& view);

}  // namespace platform
