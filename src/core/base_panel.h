#pragma once
// Base of every panel. A panel takes touches through its canvas group only while it is the top of
// the panel stack, and the keys and pad through its focus scope (modal: while it is open the game
// below reads none of them). The back key closes a panel over the main screen unless its template
// names a back button of its own.

#include "platform/scene/component.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/focus_scope.h"

namespace kaltor {

class BasePanel : public platform::Component {
public:
    platform::CanvasGroup* canvasGroup() const { return canvas_.get(); }
    platform::FocusScope* focusScope() const { return focus_.get(); }

    virtual void OnEnter();
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnExit();

protected:
    void Awake() override;
    // Whether the back key closes this panel (the main screen answers it otherwise).
    virtual bool ClosesOnBack() const { return true; }

private:
    void OnBackKey();

    platform::Ref<platform::CanvasGroup> canvas_;
    platform::Ref<platform::FocusScope> focus_;
};

}  // namespace kaltor
