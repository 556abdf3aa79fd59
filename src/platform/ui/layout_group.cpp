/*
 * Arranges child rectangles in rows, columns or grids, and sizes a node to its content. Each group
 * gathers the children that take part, measures them, shares out the leftover space by alignment
 * and writes positions through Place. Measuring is recursive: PreferredSizeOf asks a nested group,
 * which may in turn ask about its own children. PreferredSize only reads, while PlaceChildren and
 * Fit write to the RectTransforms, so the measuring and placing rules of a group have to agree.
 */
#include "platform/ui/layout_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_part_registry.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A LayoutElement takes its node out of the layout only while that element is itself enabled.
bool TakesPart(const GameObject& o) {
    if (!o.alive() || !o.activeInHierarchy()) return false;
    if (!o.GetComponent<RectTransform>()) return false;
    const LayoutElement* e = o.GetComponent<LayoutElement>();
    return !(e && e->enabled() && e->ignoreLayout);
}

// The node must have a RectTransform; the result is dereferenced without a check.
RectTransform& RectOf(Component& c) {
    return *c.gameObject().GetComponent<RectTransform>();
}

const LayoutGroup* EnabledGroup(const GameObject& o) {
    const LayoutGroup* g = o.GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

}  // namespace

// Later sources override earlier ones: the current rect, then an enabled group or else an enabled
// text, then an enabled LayoutElement. The element acts on each axis separately, and a negative
// preferred value leaves that axis as it was.
Vec2 PreferredSizeOf(RectTransform& node) {
    Vec2 size = node.LocalRect().size();
    GameObject& o = node.gameObject();
    if (const LayoutGroup* g = EnabledGroup(o))
        size = g->PreferredSize();
    else if (const Text* t = o.GetComponent<Text>(); t && t->enabled())
        size = t->PreferredSize();
    if (const LayoutElement* e = o.GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

LayoutGroup::LayoutGroup() {
    // Registered for the object's whole lifetime, enabled or not; the destructor takes the pointer
    // out again.
    UiPartRegistry<LayoutGroup>::Add(this);
}

LayoutGroup::~LayoutGroup() {
    UiPartRegistry<LayoutGroup>::Remove(this);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children())
        if (TakesPart(child->gameObject())) out.push_back(child->gameObject().GetComponent<RectTransform>());
    return out;
}

void LayoutGroup::AppendSettings(std::vector<double>& out) const {
    out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom,
                           static_cast<double>(childAlignment)});
}

// Takes topLeft measured rightward and downward from the parent's top left corner. Both anchors go
// to that corner, so sizeDelta is the full size, and y is negated because UI y grows upward. A 100
// x 40 child with a centred pivot at topLeft (10, 20) gets the position (60, -40).
void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.anchorMin = child.anchorMax = Vec2(0.0f, 1.0f);
    child.sizeDelta = size;
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x,
                              -(topLeft.y + (1.0f - child.pivot.y) * size.y)};
}

// ---- rows and columns ----

Vec2 HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child) const {
    Vec2 current = child.LocalRect().size();
    bool controlMain = vertical_ ? controlChildHeight : controlChildWidth;
    // Settles only the main axis. The callers handle the cross axis differently: PreferredSize
    // asks for the preferred size, PlaceChildren stretches to the inner size.
    if (!controlMain) return current;
    Vec2 preferred = PreferredSizeOf(child);
    return vertical_ ? Vec2(current.x, preferred.y) : Vec2(preferred.x, current.y);
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    std::vector<RectTransform*> children = LayoutChildren();
    Vec2 size(0.0f);
    for (RectTransform* c : children) {
        Vec2 s = ChildSize(*c);
        bool controlCross = vertical_ ? controlChildWidth : controlChildHeight;
        // PlaceChildren stretches a controlled cross size to the group, so the current size would
        // only echo the group's own; the preferred size does not.
        if (controlCross) s[cross] = PreferredSizeOf(*c)[cross];
        size[main] += s[main];
        size[cross] = std::max(size[cross], s[cross]);
    }
    // Gaps lie only between children: three of 50 with spacing 10 make 170. The empty check also
    // keeps the unsigned size() - 1 from wrapping.
    if (!children.empty()) size[main] += spacing * static_cast<float>(children.size() - 1);
    return size + Vec2(padding.horizontal(), padding.vertical());
}

void HorizontalOrVerticalLayoutGroup::PlaceChildren() {
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    Vec2 inner = RectOf(*this).LocalRect().size() - Vec2(padding.horizontal(), padding.vertical());
    bool controlCross = vertical_ ? controlChildWidth : controlChildHeight;
    std::vector<RectTransform*> children = LayoutChildren();
    std::vector<Vec2> sizes;
    float total = 0;
    for (RectTransform* c : children) {
        Vec2 s = ChildSize(*c);
        if (controlCross) s[cross] = inner[cross];
        sizes.push_back(s);
        total += s[main];
    }
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    Vec2 align = AlignmentFraction(childAlignment);
    // The space left over goes in front by the alignment fraction: 300 inner, 170 used and a
    // fraction of 0.5 start at 65. If the children are too long this is negative and they stick
    // out.
    float along = (inner[main] - total) * align[main];
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 topLeft;
        topLeft[main] = along;
        topLeft[cross] = (inner[cross] - sizes[i][cross]) * align[cross];
        Place(*children[i], topLeft + Vec2(padding.left, padding.top), sizes[i]);
        along += sizes[i][main] + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<double>& out) const {
    LayoutGroup::AppendSettings(out);
    out.insert(out.end(), {spacing, controlChildWidth ? 1.0 : 0.0, controlChildHeight ? 1.0 : 0.0});
}

// ---- grid ----

int GridLayoutGroup::ColumnCount(size_t childCount) const {
    // At least 1, so that the clamp at the end has a valid range even without children.
    int n = static_cast<int>(std::max<size_t>(childCount, 1));
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up so that the rows suffice: 7 children in 3 rows need 3 columns.
            return (n + count - 1) / count;
        case Constraint::Flexible:
            break;
    }
    float inner = RectOf(const_cast<GridLayoutGroup&>(*this)).LocalRect().width - padding.horizontal();
    float step = cellSize.x + spacing.x;
    // n cells have only n - 1 gaps, so one gap is added before dividing by cell plus gap. A width
    // of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3, and the small addition stops
    // rounding error from making that 2. A step of zero or less puts all children in one row.
    int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / step)) : n;
    return std::clamp(fit, 1, n);
}

Vec2 GridLayoutGroup::PreferredSize() const {
    size_t n = LayoutChildren().size();
    int cols = ColumnCount(n);
    int rows = n == 0 ? 0 : static_cast<int>((n + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
    // A fixed count of 5 columns with 3 children is only 3 columns wide.
    int usedCols = std::min(cols, static_cast<int>(n));
    auto extent = [](int cells, float cell, float gap) {
        return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f;
    };
    return {extent(usedCols, cellSize.x, spacing.x) + padding.horizontal(),
            extent(rows, cellSize.y, spacing.y) + padding.vertical()};
}

void GridLayoutGroup::PlaceChildren() {
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    int cols = ColumnCount(children.size());
    Vec2 inner = RectOf(*this).LocalRect().size() - Vec2(padding.horizontal(), padding.vertical());
    Vec2 block = PreferredSize() - Vec2(padding.horizontal(), padding.vertical());
    // The block of cells is aligned as a whole, so a last row that is not full starts at the
    // block's left edge instead of being aligned by itself.
    Vec2 start = (inner - block) * AlignmentFraction(childAlignment) + Vec2(padding.left, padding.top);
    for (size_t i = 0; i < children.size(); ++i) {
        // Fills row by row: with 3 columns, index 5 lands in column 2 of row 1.
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        Vec2 topLeft = start + Vec2(static_cast<float>(col) * (cellSize.x + spacing.x),
                                    static_cast<float>(row) * (cellSize.y + spacing.y));
        Place(*children[i], topLeft, cellSize);
    }
}

void GridLayoutGroup::AppendSettings(std::vector<double>& out) const {
    LayoutGroup::AppendSettings(out);
    out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<double>(constraint),
                           static_cast<double>(constraintCount)});
}

// ---- fitting ----

ContentSizeFitter::ContentSizeFitter() {
    UiPartRegistry<ContentSizeFitter>::Add(this);
}

ContentSizeFitter::~ContentSizeFitter() {
    UiPartRegistry<ContentSizeFitter>::Remove(this);
}

void ContentSizeFitter::Fit() {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 preferred = PreferredSizeOf(*rt);
    // A wrapping label fitted in height only wraps at the width it has.
    const Text* text = gameObject().GetComponent<Text>();
    if (!EnabledGroup(gameObject()) && text && text->enabled() && text->wrap &&
        horizontalFit == FitMode::Unconstrained)
        preferred.y = text->PreferredSize(rt->LocalRect().width).y;
    Transform* parent = transform().parent();
    // A node without a parent is measured against the reference resolution.
    Vec2 parentSize = parent ? FrameOf(parent->gameObject()).localRect.size() : kUiReferenceResolution;
    // The anchors already span this much of the parent, and sizeDelta is added to it. In a parent
    // 400 wide with anchors 0 to 1, a preferred width of 250 needs a sizeDelta of -150. An
    // unconstrained axis keeps its sizeDelta.
    Vec2 span = parentSize * (rt->anchorMax - rt->anchorMin);
    if (horizontalFit == FitMode::PreferredSize) rt->sizeDelta.x = preferred.x - span.x;
    if (verticalFit == FitMode::PreferredSize) rt->sizeDelta.y = preferred.y - span.y;
}

}  // namespace platform
