/*
 * Converts points between world space and screen pixels and builds the matching OpenGL matrices.
 * The conversions and both matrix builders first pass their view through UsableView, so the
 * divisions by screen size and field of view stay finite. The point functions share
 * FrustumAtUnitDepth, which turns a screen position scaled to -1..1 into a camera-space offset.
 */
#include "platform/render/projection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace platform {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Screen-space half extents of the view at depth 1.
struct Frustum {
    float halfWidth;
    float halfHeight;
};

Frustum FrustumAtUnitDepth(const CameraView& v) {
    // At 60 degrees and 1280 x 720 this gives tan(30°) ≈ 0.577 for the half height and 0.577 ×
    // 1.778 ≈ 1.026 for the half width.
    const float halfHeight = std::tan(v.fieldOfView * 0.5f * kDegToRad);
    return {halfHeight * (v.width / v.height), halfHeight};
}

}  // namespace

CameraView UsableView(const CameraView& view) {
    CameraView v = view;
    // Must run before the limits below: a NaN fails each comparison and would pass through
    // std::clamp and std::max unchanged.
    auto finiteOr = [](float x, float fallback) { return std::isfinite(x) ? x : fallback; };
    v.fieldOfView = std::clamp(finiteOr(v.fieldOfView, 60.0f), 1.0f, 179.0f);
    v.nearClip = std::max(finiteOr(v.nearClip, 0.3f), 1e-4f);
    // The factor keeps the planes apart for a large near value, where adding 1e-4 alone would be
    // lost in rounding.
    v.farClip = std::max(finiteOr(v.farClip, 1000.0f), v.nearClip * 1.001f + 1e-4f);
    v.width = std::max(finiteOr(v.width, kDefaultScreenWidth), 1.0f);
    v.height = std::max(finiteOr(v.height, kDefaultScreenHeight), 1.0f);
    v.rotation = glm::normalize(v.rotation);
    return v;
}

Vec3 WorldToScreen(const CameraView& view, const Vec3& world) {
    const CameraView v = UsableView(view);
    const Vec3 local = glm::inverse(v.rotation) * (world - v.position);
    const Frustum f = FrustumAtUnitDepth(v);
    // A point in the camera's own plane has no direction on screen; keep the divide finite.
    float depth = local.z;
    // Keeping the sign leaves a point just behind the camera mirrored. The returned z is still the
    // true depth.
    if (std::abs(depth) < 1e-6f) depth = depth < 0 ? -1e-6f : 1e-6f;
    const float ndcX = local.x / (depth * f.halfWidth);
    const float ndcY = local.y / (depth * f.halfHeight);
    return {(ndcX + 1.0f) * 0.5f * v.width, (1.0f - ndcY) * 0.5f * v.height, local.z};
}

Vec3 ScreenToWorld(const CameraView& view, const Vec3& screen) {
    const CameraView v = UsableView(view);
    const Frustum f = FrustumAtUnitDepth(v);
    const float ndcX = screen.x / v.width * 2.0f - 1.0f;
    const float ndcY = 1.0f - screen.y / v.height * 2.0f;
    const Vec3 local(ndcX * f.halfWidth * screen.z, ndcY * f.halfHeight * screen.z, screen.z);
    return v.position + v.rotation * local;
}

CameraRay ScreenRay(const CameraView& view, const Vec2& screen) {
    const CameraView v = UsableView(view);
    const Frustum f = FrustumAtUnitDepth(v);
    const float ndcX = screen.x / v.width * 2.0f - 1.0f;
    const float ndcY = 1.0f - screen.y / v.height * 2.0f;
    const Vec3 local(ndcX * f.halfWidth, ndcY * f.halfHeight, 1.0f);
    CameraRay ray;
    // `local` has depth 1, so scaling it by nearClip puts the origin exactly on the near plane.
    ray.origin = v.position + v.rotation * (local * v.nearClip);
    ray.direction = glm::normalize(v.rotation * local);
    return ray;
}

glm::mat4 ViewMatrix(const CameraView& view) {
    const CameraView v = UsableView(view);
    // The pose maps camera to world, so its inverse maps world to camera.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(v.rotation);
    return glm::inverse(pose);
}

glm::mat4 ProjectionMatrix(const CameraView& view) {
    const CameraView v = UsableView(view);
    return glm::perspectiveLH_NO(v.fieldOfView * kDegToRad, v.width / v.height, v.nearClip, v.farClip);
}

}  // namespace platform
