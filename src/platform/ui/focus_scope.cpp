#include "platform/ui/focus_scope.h"

#include "platform/ui/selectable.h"
#include "platform/ui/ui_part_registry.h"

namespace platform {

// Known to the UI without a walk of every node: the UI asks for the topmost scope every frame.
FocusScope::FocusScope() {
    UiPartRegistry<FocusScope>::Add(this);
}

FocusScope::~FocusScope() {
    UiPartRegistry<FocusScope>::Remove(this);
}

void FocusScope::SetFocused(Selectable* s) {
    focused_ = Ref<Selectable>(s);
}

void FocusScope::OnDisable() {
    // A scope shown again starts from its default button, as a dialog opened anew would.
    focused_ = {};
    keyboardUsed_ = false;
}

}  // namespace platform
