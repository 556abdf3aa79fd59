#include "ui/bars/loot_label_spacing.h"

#include "ui/bars/life_bar.h"
#include "ui/bars/overlay_placement.h"
#include "ui/bars/world_text_box.h"

#include "platform/engine.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

#include <algorithm>

namespace kaltor {

namespace {

// A rise smaller than this leaves the label where it is.
constexpr float kLeastRise = 1e-3f;

// The box the label's text covers on the canvas: its measured size placed in the node's rect as
// the label's alignment places it, carried through every scale of the bar above it.
CanvasBox VisibleBox(const platform::UiFrame& frame, platform::Vec2 size, platform::TextAlignment alignment) {
    const platform::UiRect& rect = frame.localRect;
    const platform::Vec2 align = platform::AlignmentFraction(alignment);  // y from the top
    const float left = rect.min().x + (rect.size().x - size.x) * align.x;
    const float top = rect.max().y - (rect.size().y - size.y) * align.y;
    const platform::Vec2 a = frame.toCanvas.Apply({left, top - size.y});
    const platform::Vec2 b = frame.toCanvas.Apply({left + size.x, top});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

const platform::TextMeasurer& MeasurerOf(const platform::Engine& engine) {
    if (const auto* ui = engine.system<platform::UiSystem>()) return ui->textMeasurer();
    return platform::DefaultTextMeasurer();
}

}  // namespace

void LootLabelSpacing::Track(LifeBar& bar) {
    platform::Ref<LifeBar> ref(&bar);
    if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.bar == ref; })) return;
    Entry entry;
    entry.bar = ref;
    if (platform::Text* label = bar.LootLabel())
        if (auto* node = label->gameObject().GetComponent<platform::RectTransform>())
            entry.place = node->anchoredPosition;
    entries_.push_back(std::move(entry));
}

void LootLabelSpacing::KeepClearOf(platform::TextMesh& text) {
    platform::Ref<platform::TextMesh> ref(&text);
    if (std::find(keepClearOf_.begin(), keepClearOf_.end(), ref) == keepClearOf_.end())
        keepClearOf_.push_back(ref);
}

platform::Vec2 LootLabelSpacing::MeasuredSize(Entry& entry, const platform::Text& label) {
    // Loot texts change when a monster is set up, not from frame to frame: measuring is kept.
    const platform::TextMeasurer* measurer = &label.measurer();
    if (entry.measuredText != label.text || entry.measuredFontSize != label.fontSize ||
        entry.measuredWith != measurer) {
        entry.measured = label.PreferredSize();
        entry.measuredText = label.text;
        entry.measuredFontSize = label.fontSize;
        entry.measuredWith = measurer;
    }
    return entry.measured;
}

void LootLabelSpacing::Run(const platform::RectTransform& onCanvas) {
    std::erase_if(entries_, [](const Entry& e) { return !e.bar; });
    std::erase_if(keepClearOf_, [](const platform::Ref<platform::TextMesh>& t) { return !t; });

    labelBoxes_.clear();
    shown_.clear();
    for (Entry& entry : entries_) {
        platform::Text* label = entry.bar->LootLabel();
        auto* node = label ? label->gameObject().GetComponent<platform::RectTransform>() : nullptr;
        if (!node) continue;
        // Back to its own place first, shown or not, so that last frame's lift never lingers.
        if (node->anchoredPosition != entry.place) node->anchoredPosition = entry.place;
        if (!label->enabled() || label->text.empty() || !label->gameObject().activeInHierarchy()) continue;
        const platform::UiFrame frame = platform::FrameOf(label->gameObject());
        labelBoxes_.push_back(VisibleBox(frame, MeasuredSize(entry, *label), label->alignment));
        shown_.push_back({node, frame.toCanvas.Apply({0, 0})});
    }

    keepClearBoxes_.clear();
    const platform::TextMeasurer& measurer = MeasurerOf(onCanvas.engine());
    for (const platform::Ref<platform::TextMesh>& text : keepClearOf_)
        if (std::optional<CanvasBox> box = CanvasBoxOfWorldText(onCanvas, *text, measurer))
            keepClearBoxes_.push_back(*box);

    if (labelBoxes_.empty()) return;
    const std::vector<float>& rises = spreader_.Spread(labelBoxes_, keepClearBoxes_, kLootLabelGap);
    for (size_t i = 0; i < shown_.size(); ++i)
        if (rises[i] > kLeastRise)
            PlaceAtCanvasPoint(*shown_[i].node, shown_[i].pivot + platform::Vec2(0, rises[i]));
}

}  // namespace kaltor
