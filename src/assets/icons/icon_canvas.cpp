/*
 * Paints an icon as a stack of layers and hands the result out as bytes. Part runs Fill twice,
 * Fill samples a distance function at each pixel's centre, and Blend lays the colour over what is
 * already there, so callers must paint back to front. Shading can push a colour past 1 on the way;
 * Bytes clamps it.
 */
#include "assets/icons/icon_canvas.h"

#include <algorithm>
#include <cmath>

namespace kaltor::assets {

IconCanvas::IconCanvas(int size)
    : size_(size), px_(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0) {}

void IconCanvas::Fill(const Sdf& sdf, IconRgb c, float alpha, float shade) {
    const float pixel = 2.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            glm::vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1,
                        1 - (static_cast<float>(y) + 0.5f) * pixel};
            // The point is divided by the scale and the distance multiplied back, so d stays in
            // canvas units and the soft edge is one pixel wide at any emblem scale.
            float d = sdf(p / scale_) * scale_;
            float cover = std::clamp(0.5f - d / pixel, 0.0f, 1.0f) * alpha;
            if (cover <= 0) continue;
            float k = 1 + shade * (p.y * 0.5f);
            Blend(x, y, Scale(c, k), cover);
        }
}

void IconCanvas::Part(const Sdf& sdf, IconRgb c) {
    Fill([&](glm::vec2 p) { return sdf(p) - 0.05f; }, kInk, 0.9f);
    Fill(sdf, c, 1, 0.35f);
}

std::vector<uint8_t> IconCanvas::Bytes() const {
    std::vector<uint8_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i)
        out[i] = static_cast<uint8_t>(std::lround(std::clamp(px_[i], 0.0f, 1.0f) * 255));
    return out;
}

void IconCanvas::Blend(int x, int y, IconRgb c, float a) {
    float* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)) * 4];
    float outA = a + p[3] * (1 - a);
    if (outA <= 0) return;
    // With straight alpha the old colour counts by what still shows of it: half over half gives
    // keep 0.25 and outA 0.75, so the old colour weighs one third.
    float keep = p[3] * (1 - a);
    p[0] = (c.r * a + p[0] * keep) / outA;
    p[1] = (c.g * a + p[1] * keep) / outA;
    p[2] = (c.b * a + p[2] * keep) / outA;
    p[3] = outA;
}

}  // namespace kaltor::assets
