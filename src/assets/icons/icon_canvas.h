#pragma once
// The pixels of one icon while it is painted: floats, layers laid on back to front with "over"
// blending, each layer a distance function filled with one pixel of antialiasing.

#include "assets/icons/icon_colour.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace kaltor::assets {

using Sdf = std::function<float(glm::vec2)>;

class IconCanvas {
public:
    explicit IconCanvas(int size);

    // Emblem parts are drawn in their own square, scaled about the centre.
    void SetEmblemScale(float s) { scale_ = s; }

    // `shade` lightens the top and darkens the bottom, as if lit from above.
    void Fill(const Sdf& sdf, IconRgb c, float alpha = 1, float shade = 0);

    // An emblem part: a dark outline, then the shaded fill.
    void Part(const Sdf& sdf, IconRgb c);

    // RGBA, 8 bits each, rows from the top, straight alpha.
    std::vector<uint8_t> Bytes() const;

private:
    void Blend(int x, int y, IconRgb c, float a);

    int size_;
    std::vector<float> px_;
    float scale_ = 1;
};

}  // namespace kaltor::assets
