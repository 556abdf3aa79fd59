#pragma once
// Base of every panel. A panel takes touches through its canvas group only while it is the top of
// the panel stack.

#include "platform/scene/component.h"
#include "platform/ui/canvas_group.h"

namespace kaltor {

class BasePanel : public platform::Component {
public:
    platform::CanvasGroup* canvasGroup() const { return canvas_.get(); }

    virtual void OnEnter();
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnExit();

protected:
    void Awake() override;

private:
    platform::Ref<platform::CanvasGroup> canvas_;
};

}  // namespace kaltor
