#pragma once
// A choice among options. A click opens a list node ("DropdownList", with one "Item_<i>" per
// option, each with a "Label") as the canvas's last child, so it draws above everything, over a
// transparent full-screen "DropdownBlocker" that closes it when pressed anywhere else. Clicking an
// item sets the value (raising onValueChanged when it changed) and closes the list.

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/handle.h"
#include "platform/ui/selectable.h"

#include <string>
#include <vector>

namespace platform {

class Text;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;  // shows the chosen option
    Event<int> onValueChanged;
    float itemHeight = 0;  // 0: the dropdown's own height
    float itemFontSize = 28;
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color selectedItemColor{0.85f, 0.9f, 1, 1};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1};

    int value() const { return value_; }
    // Clamped to the options; refreshes the caption.
    void SetValue(int value) { Assign(value, true); }
    void SetValueWithoutNotify(int value) { Assign(value, false); }
    void RefreshShownValue();

    bool isExpanded() const { return static_cast<bool>(list_); }
    GameObject* list() const { return list_.get(); }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData&) override;

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    void Assign(int value, bool notify);

    int value_ = 0;
    ObjectRef list_;
    ObjectRef blocker_;
};

}  // namespace platform
