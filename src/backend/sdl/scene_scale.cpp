#include "backend/sdl/scene_scale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace kaltor::sdl {

namespace {

// The software rasteriser's scene budget: the pixels of a 270 × 480 picture, half of each side of
// the default 540 × 960 window, which drew a crowded fight under the main screen fastest of the
// shares measured on two cores (0.5, 0.6, 0.7, 1: bench/window).
constexpr double kSoftwareScenePixels = 270.0 * 480.0;
constexpr float kSmallestAutomaticScale = 0.5f;
constexpr float kSmallestScale = 0.1f;

}  // namespace

bool IsSoftwareRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Hardware drivers may name LLVM as their shader compiler ("radeonsi, LLVM 15"): only the
    // rasterisers' own names count.
    for (const char* name : {"llvmpipe", "softpipe", "software rasterizer", "swrast"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

float AutomaticSceneScale(int windowWidth, int windowHeight, bool softwareRenderer) {
    if (!softwareRenderer) return 1.0f;
    const double pixels = static_cast<double>(std::max(windowWidth, 1)) * std::max(windowHeight, 1);
    const auto fit = static_cast<float>(std::sqrt(kSoftwareScenePixels / pixels));
    return std::clamp(fit, kSmallestAutomaticScale, 1.0f);
}

SceneSize SceneSizeFor(int windowWidth, int windowHeight, float scale) {
    scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, kSmallestScale, 1.0f);
    auto side = [&](int window) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(window) * scale)));
    };
    return {side(windowWidth), side(windowHeight)};
}

bool StretchFilterIsNearest(SceneSize scene, int windowWidth, int windowHeight) {
    if (scene.width <= 0 || scene.height <= 0 || windowWidth < scene.width || windowHeight < scene.height)
        return false;
    return windowWidth % scene.width == 0 && windowHeight % scene.height == 0;
}

}  // namespace kaltor::sdl
