/*
 * Each builder works on what the one before it made: Node gives a child object its RectTransform,
 * the label functions put a Text on such a node, and MakeButton joins an outer node, its fill and
 * an inset label node.
 */
#include "game/screen_parts.h"

#include "game/table_text.h"

#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace kaltor::screen {

platform::GameObject& Node(platform::GameObject& parent, const char* name, Box box) {
    platform::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    auto& rect = o.AddComponent<platform::RectTransform>();
    if (box.stretch) {
        rect.SetStretch();
    } else {
        rect.anchorMin = rect.anchorMax = box.anchor;
        rect.anchoredPosition = box.pos;
        rect.sizeDelta = box.size;
    }
    return o;
}

platform::Text& PlainLabel(platform::GameObject& node, std::string text, Type type) {
    auto& t = node.AddComponent<platform::Text>(std::move(text));
    t.fontSize = type.size;
    t.maxSize = type.size;
    // The lower bound never exceeds the asked size: size 34 may shrink to 14, while size 12 stays
    // at 12.
    t.minSize = std::min(kSmallestType, type.size);
    t.bestFit = true;
    t.wrap = type.wrap;
    t.color = type.color;
    t.alignment = type.align;
    // Presses go past the text, so a button's label doesn't take those meant for the button.
    t.raycastTarget = false;
    return t;
}

platform::Text& Label(platform::GameObject& node, LanguageKey key, Type type) {
    platform::Text& t = PlainLabel(node, "", type);
    // The Text must exist before Show, which writes into it at once when the table is loaded.
    node.AddComponent<TableText>().Show(key);
    return t;
}

platform::Button& MakeButton(platform::GameObject& parent, const char* name, Box box, LanguageKey key,
                             platform::Color fill, float textSize) {
    platform::GameObject& o = Node(parent, name, box);
    o.AddComponent<platform::Image>(fill);
    auto& b = o.AddComponent<platform::Button>();
    // Inset, so that a label shrunk to fit still keeps clear of the button's edges.
    platform::GameObject& label = Node(o, "label", {.stretch = true});
    label.GetComponent<platform::RectTransform>()->SetStretch({12, 6}, {-12, -6});
    Label(label, key, {.size = textSize, .wrap = false});
    return b;
}

}  // namespace kaltor::screen
