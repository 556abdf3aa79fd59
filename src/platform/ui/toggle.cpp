/*
 * Keeps toggles, their checkmarks and their group in step. State changes go through Toggle::Set,
 * which asks the group to turn the others off before it raises its own event, so listeners hear
 * the offs before the on.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

namespace platform {

void Toggle::Set(bool on, bool notify) {
    // Runs before the early return, so setting the same value again still brings the checkmark
    // into line.
    if (Image* mark = checkmark.get()) mark->SetEnabled(on);
    if (on == isOn_) return;
    isOn_ = on;
    if (on)
        if (ToggleGroup* g = group_.get()) g->TurnedOn(*this, notify);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Remove(*this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->Add(*this);
        if (isOn_) group->TurnedOn(*this, true);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = group_.get();
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    // The loops that call Set run over this copy, so a handler that changes membership does not
    // disturb the iteration over members_.
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : members_)
        if (Toggle* t = r.get()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : toggles()) t->Set(false, notify);
}

void ToggleGroup::Add(Toggle& t) {
    std::erase_if(members_, [](const Ref<Toggle>& r) { return !r; });
    members_.emplace_back(&t);
}

void ToggleGroup::Remove(Toggle& t) {
    std::erase_if(members_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::TurnedOn(Toggle& on, bool notify) {
    for (Toggle* t : toggles())
        if (t != &on && t->isOn()) t->Set(false, notify);
}

}  // namespace platform
