/*
 * Gives each sprite name a square in a shared texture, filled on first request from registered
 * pixels or else from a painted icon. A new cell's pixels wait in a queue until the renderer takes
 * them, while its texture corners are kept for later requests. When a new name finds no room it is
 * refused and the atlas marked full, and the next StartOverIfFull empties it.
 */
#include "backend/sdl/sprite_atlas.h"

#include "assets/icons/icon_painter.h"
#include "assets/icons/icon_recipe.h"

#include <algorithm>
#include <cmath>

namespace kaltor::sdl {

// Needs a positive width and height and four bytes per pixel, which PixelsFor checks before
// calling.
std::vector<uint8_t> ScaleSpritePixels(const platform::Sprite& sprite, int size) {
    std::vector<uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const int w = sprite.width, h = sprite.height;
    auto texel = [&](int x, int y, int c) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return static_cast<float>(
            sprite.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
                          static_cast<size_t>(c)]);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to pixel centres: from 48 wide to 96, x = 0 gives sx =
            // -0.25, so x0 = -1 and fx = 0.75, and texel clamps column -1 to 0.
            float sx =
                (static_cast<float>(x) + 0.5f) * static_cast<float>(w) / static_cast<float>(size) - 0.5f;
            float sy =
                (static_cast<float>(y) + 0.5f) * static_cast<float>(h) / static_cast<float>(size) - 0.5f;
            int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
            for (int c = 0; c < 4; ++c) {
                float top = texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx;
                float bottom = texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx;
                out[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    return out;
}

std::vector<uint8_t> SpriteAtlas::PixelsFor(const std::string& name) const {
    const platform::Sprite* registered = lookup_ ? lookup_(name) : nullptr;
    // A pixel buffer of the wrong length would be read out of bounds, so such a sprite gets an
    // icon instead.
    if (registered && registered->hasPixels() && registered->width > 0 && registered->height > 0 &&
        registered->pixels.size() ==
            static_cast<size_t>(registered->width) * static_cast<size_t>(registered->height) * 4)
        return ScaleSpritePixels(*registered, kCellSize);
    return assets::PaintIcon(
        assets::DescribeIcon(name, registered ? std::string_view(registered->recipe) : std::string_view{}),
        kCellSize);
}

// The pointer survives later insertions, as the map never moves its elements, but not the clearing
// in StartOverIfFull.
const SpriteCell* SpriteAtlas::Cell(const std::string& name) {
    if (auto it = cells_.find(name); it != cells_.end()) return &it->second;
    if (cells_.size() >= kCapacity) {
        full_ = true;
        return nullptr;
    }
    // Cells are only ever dropped all together, so the count is the next free slot: index 17 lands
    // at x = 96, y = 96.
    const int index = static_cast<int>(cells_.size());
    Upload up;
    up.x = (index % kCellsPerRow) * kCellSize;
    up.y = (index / kCellsPerRow) * kCellSize;
    up.pixels = PixelsFor(name);
    // Half a texel in from the cell's edges, so filtering never reaches the neighbouring cell.
    const float texel = 1.0f / kAtlasSize;
    SpriteCell cell{(static_cast<float>(up.x) + 0.5f) * texel, (static_cast<float>(up.y) + 0.5f) * texel,
                    (static_cast<float>(up.x + kCellSize) - 0.5f) * texel,
                    (static_cast<float>(up.y + kCellSize) - 0.5f) * texel};
    uploads_.push_back(std::move(up));
    return &cells_.emplace(name, cell).first->second;
}

void SpriteAtlas::StartOverIfFull() {
    if (!full_) return;
    cells_.clear();
    // Uploads still waiting belong to slots about to be handed out again.
    uploads_.clear();
    full_ = false;
}

}  // namespace kaltor::sdl
