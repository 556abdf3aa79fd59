#pragma once
// One frame as the renderer sees it: a snapshot taken at the end of the frame, so drawing (or
// recording) it never reaches back into the scene. Everything is in world space.

#include "platform/math.h"
#include "platform/render/render_settings.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class RenderKind : uint8_t { Mesh, Sprite, Text, Particles, Trail, Line };

enum class CameraClear : uint8_t { SolidColor, DepthOnly, Nothing };

struct RenderItem {
    RenderKind kind = RenderKind::Mesh;
    SlotId object;  // the scene object it belongs to
    int layer = 0;
    std::string name;  // mesh name (Mesh) or sprite name (Sprite)
    std::string text;  // Text
    std::string material;
    glm::mat4 world{1.0f};                              // the object's position, rotation and scale
    Color color;                                        // the main colour
    std::vector<std::pair<std::string, Color>> colors;  // material colour properties, by name
    std::vector<std::pair<std::string, float>> floats;  // material float properties, by name
    std::vector<Vec3> points;  // particles, trail (oldest first) or line, world space
    float size = 1;            // text size, particle size, trail or line width
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    bool faceCamera = false;  // Sprite and Text: turned towards the camera instead of by the object
};

struct CameraFrame {
    bool present = false;  // false: no camera is active, nothing can be drawn
    SlotId object;
    Vec3 position{0.0f};
    Quat rotation{kIdentityRotation};
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    CameraClear clear = CameraClear::SolidColor;
    Color backgroundColor;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
};

struct RenderFrame {
    int64_t frame = 0;  // the engine's frame count
    int width = 0;      // screen pixels
    int height = 0;
    CameraFrame camera;
    RenderSettings settings;
    std::vector<RenderItem> items;
};

}  // namespace platform
