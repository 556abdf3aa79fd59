/*
 * Keeps a chosen index within the options and builds the open list as scene objects when it is
 * needed. Value changes go through Assign, which clamps, updates the caption and then raises the
 * event. Show hangs a blocker and a list under the canvas root, and their click handlers reach
 * back through a Ref that they test first, since the dropdown may be gone by then. Hide destroys
 * both objects and is the common end of a pick, a press outside, a second click and a disable.
 */
#include "platform/ui/dropdown.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"

#include <fmt/format.h>

namespace platform {

void Dropdown::Assign(int value, bool notify) {
    int last = static_cast<int>(options.size()) - 1;
    // With no options the value is 0, because std::clamp needs its upper bound not to be below the
    // lower. With three options, 7 becomes 2.
    value = last < 0 ? 0 : std::clamp(value, 0, last);
    bool changed = value != value_;
    value_ = value;
    RefreshShownValue();
    // Raised last, so listeners already see the new value and caption.
    if (changed && notify) onValueChanged.Raise(value_);
}

void Dropdown::RefreshShownValue() {
    // options is public and may have shrunk since the value was set, so the index is checked again
    // here.
    if (Text* caption = captionText.get())
        caption->text = value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "";
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (isExpanded() || options.empty()) return;
    UiCanvas* canvas = gameObject().GetComponentInParent<UiCanvas>();
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!canvas || !own) return;
    Transform& root = canvas->transform();
    UiRect at = own->Rect();
    float h = itemHeight > 0 ? itemHeight : at.height;
    float listHeight = h * static_cast<float>(options.size());
    // Below the dropdown, unless only above has room.
    bool above = at.yMin() - listHeight < 0 && at.yMax() + listHeight <= canvas->rect().height;
    // With the dropdown spanning y 100 to 150 and a 150 high list, below would reach -50, so the
    // top goes to 300 if the canvas is that high. When neither side has room it opens below.
    float top = above ? at.yMax() + listHeight : at.yMin();

    // Created before the list, so that the list is the later sibling and its items lie above the
    // blocker.
    GameObject& blocker = scene().CreateObject("DropdownBlocker", &root);
    blocker.AddComponent<RectTransform>().SetStretch();
    blocker.AddComponent<Image>(Color{0, 0, 0, 0});
    Ref<Dropdown> self(this);
    blocker.AddComponent<Button>().onClick.Add([self] {
        if (Dropdown* d = self.get()) d->Hide();
    });

    GameObject& list = scene().CreateObject("DropdownList", &root);
    list.AddComponent<RectTransform>().SetFixed(Vec2(0.0f), {at.x, top}, {at.width, listHeight}, {0, 1});
    list.AddComponent<Image>(listColor);
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject& item = scene().CreateObject(fmt::format("Item_{}", i), &list.transform());
        auto& rt = item.AddComponent<RectTransform>();
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        // Items hang from the list's top edge and y grows upward: with h = 40, item 2 sits at -80.
        rt.anchoredPosition = {0, -h * static_cast<float>(i)};
        rt.sizeDelta = {0, h};
        item.AddComponent<Image>(static_cast<int>(i) == value_ ? selectedItemColor : itemColor);
        int index = static_cast<int>(i);
        item.AddComponent<Button>().onClick.Add([self, index] {
            if (Dropdown* d = self.get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
        GameObject& label = scene().CreateObject("Label", &item.transform());
        label.AddComponent<RectTransform>().SetStretch({12, 0}, {-12, 0});
        auto& text = label.AddComponent<Text>(options[i]);
        text.richText = false;
        text.fontSize = itemFontSize;
        text.color = itemTextColor;
        text.alignment = UiAlignment::MiddleLeft;
        // Lets the pointer through to the item's own image and button.
        text.raycastTarget = false;
    }
    list_ = list.ref();
    blocker_ = blocker.ref();
}

void Dropdown::Hide() {
    if (GameObject* list = list_.get()) scene().Destroy(*list);
    if (GameObject* blocker = blocker_.get()) scene().Destroy(*blocker);
    list_ = {};
    blocker_ = {};
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is a child of the canvas, not of this node, so disabling the dropdown would
    // otherwise leave it open.
    Hide();
}

}  // namespace platform
