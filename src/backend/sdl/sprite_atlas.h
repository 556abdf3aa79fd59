#pragma once
// The UI's sprites, one square cell each in an RGBA atlas, made the first time a name is drawn and
// kept for the rest of the run. A sprite the resources registered with pixels is scaled into its
// cell; one with a recipe, or any name the resources do not know, is a generated icon
// (assets/icons/). The renderer uploads new cells before it draws.

#include "platform/resources/sprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kaltor::sdl {

struct SpriteCell {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture corners, top left and bottom right
};

class SpriteAtlas {
public:
    static constexpr int kCellSize = 96;  // crisp up to icons about 100 px wide on screen
    static constexpr int kCellsPerRow = 16;
    static constexpr int kAtlasSize = kCellSize * kCellsPerRow;
    static constexpr size_t kCapacity = static_cast<size_t>(kCellsPerRow) * kCellsPerRow;

    // Finds registered sprites; null (and no complaint) for a name the resources do not hold.
    using Lookup = std::function<const platform::Sprite*(std::string_view name)>;
    void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }

    // The cell of `name`, painting it now when it is new. Null when the atlas is full: the item then
    // draws as a plain quad for this frame, and StartOverIfFull makes room for the next one.
    const SpriteCell* Cell(const std::string& name);

    // Called before a frame is built: a full atlas forgets every cell so this frame's sprites fit.
    void StartOverIfFull();

    struct Upload {
        int x = 0, y = 0;             // the cell's top-left texel
        std::vector<uint8_t> pixels;  // kCellSize² RGBA, rows from the top
    };
    // Cells painted since the last call, for the renderer to copy into its texture.
    std::vector<Upload> TakeUploads() { return std::move(uploads_); }
    size_t spritesPainted() const { return cells_.size(); }

private:
    std::vector<uint8_t> PixelsFor(const std::string& name) const;

    Lookup lookup_;
    std::unordered_map<std::string, SpriteCell> cells_;
    std::vector<Upload> uploads_;
    bool full_ = false;
};

// `sprite`'s pixels scaled to `size` × `size` (bilinear), for a cell.
std::vector<uint8_t> ScaleSpritePixels(const platform::Sprite& sprite, int size);

}  // namespace kaltor::sdl
