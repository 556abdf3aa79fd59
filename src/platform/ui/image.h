#pragma once
// A coloured, optionally sprite-textured quad filling its node's rect. Fill draws only part of it,
// as progress bars and cooldown dials do.

#include "platform/math.h"
#include "platform/scene/component.h"

#include <string>

namespace platform {

enum class ImageFillMethod { Horizontal, Vertical, Radial360 };
// Where the filled part starts: Left/Right for horizontal fills, Bottom/Top for vertical ones,
// and the starting edge of a radial fill.
enum class ImageFillOrigin { Left, Right, Bottom, Top };

struct ImageFill {
    ImageFillMethod method = ImageFillMethod::Horizontal;
    ImageFillOrigin origin = ImageFillOrigin::Left;
    float amount = 1;       // 0..1; 1 draws the whole quad
    bool clockwise = true;  // radial fills only
    friend bool operator==(const ImageFill&, const ImageFill&) = default;
};

class Image : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    Image() = default;
    explicit Image(Color c) : color(c) {}

    std::string sprite;  // resource name; empty draws a plain colour
    Color color;
    ImageFill fill;
    // Whether the pointer stops at this image; a transparent full-screen image with this set
    // blocks everything below it.
    bool raycastTarget = true;

    void SetFillAmount(float amount) { fill.amount = Clamp01(amount); }
};

}  // namespace platform
