#pragma once
// A 2D image by name ("Bag/icon_sword", "UIPanel/frame"). Images are either pixels made by our code
// or a recipe the renderer draws when it first needs the sprite; the runtime only carries them.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Insets in pixels that stay unscaled when a sprite is stretched (nine-slice panels).
struct SpriteBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    // RGBA, 8 bits each, rows from the top; empty when the sprite is drawn from its recipe.
    std::vector<uint8_t> pixels;
    // What the renderer should draw ("round_panel:8", "icon:sword"); its meaning is the renderer's.
    std::string recipe;
    SpriteBorder border;

    bool hasPixels() const { return !pixels.empty(); }
};

}  // namespace platform
