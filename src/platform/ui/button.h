#pragma once
// A pressable widget: a click on it (press and release over it) raises onClick when it and every
// CanvasGroup above it are interactable.

#include "platform/event.h"
#include "platform/ui/selectable.h"

namespace platform {

class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) onClick.Raise();
    }
};

}  // namespace platform
