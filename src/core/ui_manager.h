#pragma once
// The stack of open panels. Opening a panel pauses the one below; closing the top resumes the one
// below. Panels are made on first use from their templates and kept for reuse; only the top takes
// touches.

#include "core/base_panel.h"
#include "core/ui_panel_type.h"

#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kaltor {

class UIManager {
public:
    // The one manager, made on first use.
    static UIManager& Instance();
    // Drops the manager (a new game scene, or a test); panels stay in the scene as they are.
    static void Reset();

    void PushPanel(UIPanelType type);
    void PopPanel();
    int StackCount() const { return static_cast<int>(stack_.size()); }
    platform::Transform* CanvasTransform();

    // Bottom to top, by panel kind; a panel whose object is gone is left out.
    std::vector<UIPanelType> OpenPanels() const;

    // A dialog outside the stack (the exit confirm) covers whatever is open: the top panel pauses as
    // it would under a pushed panel, until the last such dialog closes. Named for `state`.
    void OpenDialog(std::string name);
    void CloseDialog(std::string_view name);
    const std::vector<std::string>& OpenDialogs() const { return dialogs_; }
    BasePanel* TopPanel() const;
    BasePanel* PanelOf(UIPanelType type) const;

private:
    UIManager();
    BasePanel* GetPanel(UIPanelType type);

    platform::ObjectRef canvas_;
    std::map<UIPanelType, std::string> panelPathDict_;
    std::map<UIPanelType, platform::Ref<BasePanel>> panelDict_;
    struct Open {
        UIPanelType type;
        platform::Ref<BasePanel> panel;
    };
    std::vector<Open> stack_;
    std::vector<std::string> dialogs_;
    platform::Ref<BasePanel> pausedByDialog_;
};

}  // namespace kaltor
