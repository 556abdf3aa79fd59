/*
 * Cuts boxes out of a box, leaving pieces that do not overlap. SubtractAll runs each hole over the
 * pieces left by the holes before it, with Subtract doing a single cut.
 */
#include "backend/sdl/screen_box.h"

#include <algorithm>

namespace kaltor::sdl {

// Boxes that do not meet give a minimum at or past the maximum, which empty() reports.
ScreenBox Intersection(const ScreenBox& a, const ScreenBox& b) {
    return {std::max(a.minX, b.minX), std::max(a.minY, b.minY), std::min(a.maxX, b.maxX),
            std::min(a.maxY, b.maxY)};
}

void Subtract(const ScreenBox& from, const ScreenBox& hole, std::vector<ScreenBox>& out) {
    const ScreenBox cut = Intersection(from, hole);
    if (cut.empty()) {
        if (!from.empty()) out.push_back(from);
        return;
    }
    // Taking (4,4)-(6,6) from (0,0)-(10,10) leaves two full-width bands and two 4 by 2 sides.
    const ScreenBox parts[] = {{from.minX, from.minY, from.maxX, cut.minY},
                               {from.minX, cut.maxY, from.maxX, from.maxY},
                               {from.minX, cut.minY, cut.minX, cut.maxY},
                               {cut.maxX, cut.minY, from.maxX, cut.maxY}};
    for (const ScreenBox& b : parts)
        if (!b.empty()) out.push_back(b);
}

bool SubtractAll(const ScreenBox& from, const std::vector<ScreenBox>& holes, std::size_t mostParts,
                 std::vector<ScreenBox>& out) {
    out.clear();
    if (!from.empty()) out.push_back(from);
    std::vector<ScreenBox> next;
    for (const ScreenBox& hole : holes) {
        if (out.empty()) break;
        next.clear();
        for (const ScreenBox& b : out) Subtract(b, hole, next);
        // Checked after every hole, so a later hole that would remove pieces cannot rescue the
        // result.
        if (next.size() > mostParts) {
            out.clear();
            return false;
        }
        out.swap(next);
    }
    return true;
}

}  // namespace kaltor::sdl
