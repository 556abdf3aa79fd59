#pragma once
// The colours generated icons are painted in: linear RGB in 0..1, mixed and scaled as floats
// while painting and rounded to bytes only at the end.

namespace kaltor::assets {

struct IconRgb {
    float r = 0, g = 0, b = 0;
};

inline IconRgb Mix(IconRgb a, IconRgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline IconRgb Scale(IconRgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}

// Hue, saturation and value, each 0..1 (a hue past 1 wraps round).
IconRgb Hue(float h, float s, float v);

// The frame colour of a quality (0 white, 1 green, 2 blue, 3 purple, 4 gold, 5 red, 6 black).
IconRgb QualityColor(int quality);

// The materials emblems share, whatever the name's tint.
inline constexpr IconRgb kSteel{0.80f, 0.83f, 0.88f};
inline constexpr IconRgb kWood{0.55f, 0.36f, 0.20f};
inline constexpr IconRgb kGold{0.97f, 0.78f, 0.25f};
inline constexpr IconRgb kInk{0.07f, 0.06f, 0.08f};  // outlines
inline constexpr IconRgb kWhite{0.96f, 0.96f, 0.94f};

}  // namespace kaltor::assets
