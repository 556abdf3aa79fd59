#include "platform/ui/focus_scope.h"

#include "platform/ui/selectable.h"

namespace platform {

void FocusScope::SetFocused(Selectable* s) {
    focused_ = Ref<Selectable>(s);
}

void FocusScope::OnDisable() {
    // A scope shown again starts from its default button, as a dialog opened anew would.
    focused_ = {};
    keyboardUsed_ = false;
}

}  // namespace platform
