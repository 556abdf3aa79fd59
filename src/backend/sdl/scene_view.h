#pragma once
// What the passes of the 3D scene share for one frame: the camera's matrices and the world's light
// and fog, as the renderer worked them out from the RenderFrame.

#include "platform/render/render_frame.h"

#include <glm/glm.hpp>

namespace kaltor::sdl {

struct SceneView {
    glm::mat4 view{1.0f};  // world to camera space (x right, y up, z forward)
    glm::mat4 projection{1.0f};
    platform::Color ambient{0, 0, 0, 1};
    platform::Color fogColor{0, 0, 0, 1};
    float fogDensity = 0;  // 0 when the world has no fog
};

}  // namespace kaltor::sdl
