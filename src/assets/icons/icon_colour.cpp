/*
 * Works out colours in two ways: from hue, saturation and value by the sixths of the hue circle,
 * and from a quality number by a fixed table.
 */
#include "assets/icons/icon_colour.h"

#include "assets/icons/icon_recipe.h"

#include <algorithm>
#include <cmath>

namespace kaltor::assets {

IconRgb Hue(float h, float s, float v) {
    h = h - std::floor(h);
    float c = v * s, x = c * (1 - std::abs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
    IconRgb rgb;
    // Hue 1.25 wraps to 0.25, and times 6 is 1.5: sector 1, with x at half of c. A tiny negative
    // hue can round up to exactly 1 above; the remainder brings its 6 back to sector 0.
    switch (static_cast<int>(h * 6) % 6) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        default:
            rgb = {c, 0, x};
            break;
    }
    return {rgb.r + m, rgb.g + m, rgb.b + m};
}

IconRgb QualityColor(int quality) {
    static constexpr IconRgb kColors[kIconQualityCount] = {
        {0.86f, 0.87f, 0.89f}, {0.30f, 0.80f, 0.36f}, {0.25f, 0.55f, 0.96f}, {0.68f, 0.36f, 0.93f},
        {0.98f, 0.76f, 0.18f}, {0.93f, 0.24f, 0.22f}, {0.10f, 0.10f, 0.12f},
    };
    // A quality outside the table takes the colour at the nearer end.
    return kColors[std::clamp(quality, 0, kIconQualityCount - 1)];
}

}  // namespace kaltor::assets
