#pragma once
// An on/off widget. A click flips it; in a ToggleGroup turning one on turns the others off, and
// unless the group allows switching off, clicking the one that is on leaves it on.

#include "platform/event.h"
#include "platform/scene/handle.h"
#include "platform/ui/selectable.h"

#include <vector>

namespace platform {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    // Shown while on (enabled with isOn).
    Ref<Image> checkmark;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    // Joins a group (or leaves it with null). Joining while on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData&) override;

protected:
    void OnDestroy() override { SetGroup(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    bool allowSwitchOff = false;

    std::vector<Toggle*> toggles() const;
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Add(Toggle& t);
    void Remove(Toggle& t);
    void TurnedOn(Toggle& on, bool notify);

    std::vector<Ref<Toggle>> members_;
};

}  // namespace platform
