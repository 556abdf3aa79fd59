#include "ui/bars/label_spreading.h"

#include <algorithm>

namespace kaltor {

namespace {

bool SideBySide(const CanvasBox& a, const CanvasBox& b, float gap) {
    return a.maxX + gap <= b.minX || b.maxX + gap <= a.minX;
}

}  // namespace

void LabelSpreader::Settle(const CanvasBox& box) {
    auto at = std::upper_bound(settled_.begin(), settled_.end(), box.minY,
                               [](float bottom, const CanvasBox& b) { return bottom < b.minY; });
    settled_.insert(at, box);
    tallest_ = std::max(tallest_, box.height());
}

// Walks the settled boxes from the lowest bottom up: one that overlaps the label where it stands
// lifts it to just above itself. Those that end below the label stay below it as it rises, and the
// first that starts above it ends the walk, since every later one starts higher still.
float LabelSpreader::LowestClearBottom(const CanvasBox& box, float gap) const {
    const float height = box.height();
    float bottom = box.minY;
    // No settled box is taller than `tallest_`, so none starting further down can reach the label.
    auto first = std::lower_bound(settled_.begin(), settled_.end(), bottom - tallest_ - gap,
                                  [](const CanvasBox& b, float y) { return b.minY < y; });
    for (auto it = first; it != settled_.end(); ++it) {
        if (it->minY >= bottom + height + gap) break;
        if (it->maxY + gap <= bottom || SideBySide(*it, box, gap)) continue;
        bottom = it->maxY + gap;
    }
    return bottom;
}

const std::vector<float>& LabelSpreader::Spread(const std::vector<CanvasBox>& labels,
                                                const std::vector<CanvasBox>& keepClear, float gap) {
    settled_.clear();
    tallest_ = 0;
    for (const CanvasBox& fixed : keepClear) Settle(fixed);
    rises_.assign(labels.size(), 0.0f);
    for (size_t i = 0; i < labels.size(); ++i) {
        CanvasBox box = labels[i];
        const float bottom = LowestClearBottom(box, gap);
        rises_[i] = bottom - box.minY;
        box.maxY += rises_[i];
        box.minY = bottom;
        Settle(box);
    }
    return rises_;
}

}  // namespace kaltor
