#pragma once
// The camera the instance tests look through: at the origin along +Z, 60° high, onto a 270 × 480
// scene.

#include "backend/sdl/instance_visibility.h"
#include "platform/render/projection.h"

namespace kaltor::sdl::testing {

inline InstanceCamera Eye() {
    platform::CameraView lens;
    lens.fieldOfView = 60;
    lens.nearClip = 0.3f;
    lens.farClip = 100;
    lens.width = 270;
    lens.height = 480;
    InstanceCamera eye;
    eye.projection = platform::ProjectionMatrix(lens);
    eye.nearClip = lens.nearClip;
    eye.farClip = lens.farClip;
    eye.viewportHeight = lens.height;
    return eye;
}

}  // namespace kaltor::sdl::testing
