#include "game/consent_dialog.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace kaltor {

namespace {
platform::Button* ButtonAt(platform::Transform& root, std::string_view path) {
    platform::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<platform::Button>() : nullptr;
}
}  // namespace

void PrivacyPanel::Awake() {
    platform::Transform& root = transform();
    if (platform::Transform* t = root.Find("panel_User")) panel_User = &t->gameObject();
    if (platform::Transform* t = root.Find("panel_Privacy")) panel_Privacy = &t->gameObject();
    if (panel_User) panel_User->SetActive(false);
    if (panel_Privacy) panel_Privacy->SetActive(false);
    if (auto* b = ButtonAt(root, "button_Clam")) b->onClick.Add([this] { Answer(true); });
    if (auto* b = ButtonAt(root, "button_Canel")) b->onClick.Add([this] { Answer(false); });
    if (auto* b = ButtonAt(root, "panel_User/button_Close_User"))
        b->onClick.Add([this] {
            if (panel_User) panel_User->SetActive(false);
        });
    if (auto* b = ButtonAt(root, "panel_Privacy/button_Close_Privacy"))
        b->onClick.Add([this] {
            if (panel_Privacy) panel_Privacy->SetActive(false);
        });
    // The agreement text's links are buttons under "hyperlink"; each reports its own label.
    if (platform::Transform* links = root.Find("hyperlink"))
        for (platform::Transform* child : links->children())
            if (auto* b = child->gameObject().GetComponent<platform::Button>()) {
                platform::ObjectRef link = &child->gameObject();
                b->onClick.Add([this, link] {
                    if (!link) return;
                    auto* label = link->GetComponentInChildren<platform::Text>(true);
                    if (label) OnLinkClicked(label->plainText());
                });
            }
}

void PrivacyPanel::Answer(bool agree) {
    if (_callBack) _callBack(agree);
}

void PrivacyPanel::OnLinkClicked(std::string_view linkText) {
    // The English labels name the same two agreements.
    auto mentions = [&](std::string_view a, std::string_view b) {
        return linkText.find(a) != std::string_view::npos || linkText.find(b) != std::string_view::npos;
    };
    if (mentions("用户协议", "User Agreement")) {
        if (panel_User) panel_User->SetActive(true);
    } else if (mentions("隐私协议", "Privacy Policy")) {
        if (panel_Privacy) panel_Privacy->SetActive(true);
    }
}

}  // namespace kaltor
