#include "core/ui_manager.h"

#include "core/game_context.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <algorithm>

namespace kaltor {

namespace {
std::unique_ptr<UIManager>& Slot() {
    static std::unique_ptr<UIManager> instance;
    return instance;
}
}  // namespace

UIManager& UIManager::Instance() {
    if (!Slot()) Slot().reset(new UIManager());
    return *Slot();
}

void UIManager::Reset() {
    Slot().reset();
}

UIManager::UIManager() {
    // A missing template is reported by the scene the first time its panel is asked for.
    for (int i = 0; i < static_cast<int>(UIPanelType::End); ++i) {
        auto type = static_cast<UIPanelType>(i);
        panelPathDict_[type] = "UIPanel/" + std::string(NameOf(type));
    }
}

platform::Transform* UIManager::CanvasTransform() {
    if (!canvas_) canvas_ = GameContext::engine().scene().Find("Canvas");
    return canvas_ ? &canvas_->transform() : nullptr;
}

BasePanel* UIManager::GetPanel(UIPanelType type) {
    if (auto it = panelDict_.find(type); it != panelDict_.end())
        if (BasePanel* p = it->second.get()) return p;
    platform::Transform* canvas = CanvasTransform();
    if (!canvas) {
        platform::LogError("there is no Canvas object; panel {} cannot open", NameOf(type));
        return nullptr;
    }
    platform::GameObject* object = GameContext::engine().scene().Instantiate(panelPathDict_[type], canvas);
    if (!object) return nullptr;
    BasePanel* panel = object->GetComponent<BasePanel>();
    if (!panel) {
        platform::LogError("the template '{}' has no panel component; it cannot open", panelPathDict_[type]);
        GameContext::engine().scene().Destroy(*object);
        return nullptr;
    }
    panelDict_[type] = platform::Ref<BasePanel>(panel);
    return panel;
}

void UIManager::PushPanel(UIPanelType type) {
    if (type == UIPanelType::End) return;
    // Panels are told apart by kind, not by a name match, and a panel is never held twice: a push
    // of a panel that is open already (on top or lower down) changes nothing.
    bool open =
        std::any_of(stack_.begin(), stack_.end(), [&](const Open& o) { return o.type == type && o.panel; });
    if (open) return;
    BasePanel* panel = GetPanel(type);
    if (!panel) return;
    if (BasePanel* top = TopPanel()) top->OnPause();
    if (platform::Transform* canvas = CanvasTransform()) panel->transform().SetParent(canvas, false);
    panel->OnEnter();
    stack_.push_back({type, platform::Ref<BasePanel>(panel)});
}

void UIManager::PopPanel() {
    // A panel whose object was destroyed is not open any more.
    std::erase_if(stack_, [](const Open& o) { return !o.panel; });
    if (stack_.empty()) return;
    Open top = stack_.back();
    stack_.pop_back();
    BasePanel* panel = top.panel.get();
    panel->OnExit();
    // The main screen stays under the canvas; other panels are detached until they open again.
    if (top.type != UIPanelType::GamePanel) panel->transform().SetParent(nullptr, false);
    if (BasePanel* below = TopPanel()) below->OnResume();
}

BasePanel* UIManager::TopPanel() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (BasePanel* p = it->panel.get()) return p;
    return nullptr;
}

BasePanel* UIManager::PanelOf(UIPanelType type) const {
    auto it = panelDict_.find(type);
    return it == panelDict_.end() ? nullptr : it->second.get();
}

void UIManager::OpenDialog(std::string name) {
    dialogs_.push_back(std::move(name));
    if (dialogs_.size() > 1) return;
    BasePanel* top = TopPanel();
    if (top) top->OnPause();
    pausedByDialog_ = platform::Ref<BasePanel>(top);
}

void UIManager::CloseDialog(std::string_view name) {
    auto it = std::find(dialogs_.begin(), dialogs_.end(), name);
    if (it == dialogs_.end()) return;
    dialogs_.erase(it);
    if (!dialogs_.empty()) return;
    // Only the panel the dialog paused resumes, and only while it is still the top one.
    BasePanel* paused = pausedByDialog_.get();
    pausedByDialog_ = {};
    if (paused && paused == TopPanel()) paused->OnResume();
}

std::vector<UIPanelType> UIManager::OpenPanels() const {
    std::vector<UIPanelType> out;
    for (const Open& o : stack_)
        if (o.panel) out.push_back(o.type);
    return out;
}

}  // namespace kaltor
