#pragma once
// The eye the scene is drawn from: a perspective camera on its object's transform. Screen points
// follow the conventions of projection.h: pixels, origin top-left, y down, z = depth along the
// camera's forward axis (negative behind it). The screen size is the RenderWorld's.

#include "platform/render/projection.h"
#include "platform/render/render_frame.h"
#include "platform/scene/component.h"

namespace platform {

class RenderWorld;

inline constexpr std::string_view kMainCameraTag = "MainCamera";

class Camera : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    CameraClear clear = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The camera's pose, lens and screen as the projection functions take them.
    CameraView view() const;
    Vec3 WorldToScreenPoint(const Vec3& world) const { return WorldToScreen(view(), world); }
    // `screen.z` is the depth along the camera's forward axis.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const { return ScreenToWorld(view(), screen); }
    CameraRay ScreenPointToRay(const Vec2& screen) const { return ScreenRay(view(), screen); }
    float pixelWidth() const;
    float pixelHeight() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    RenderWorld* world_ = nullptr;
};

}  // namespace platform
