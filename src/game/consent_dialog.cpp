/*
 * Finds the consent dialog's buttons by path when it wakes and routes their clicks: the two
 * answers go to the callback given to Init, a link shows its agreement page, and a page's close
 * button hides that page. The node tree must be complete before Awake runs, since a button not
 * found then is left unwired. The callback is looked up only at the click, so Init may follow
 * Awake.
 */
#include "game/consent_dialog.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

#include <string>

namespace kaltor {

namespace {

constexpr std::string_view kLinkPrefix = "link_";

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
    if (platform::Transform* links = root.Find("hyperlink"))
        for (platform::Transform* child : links->children())
            if (auto* b = child->gameObject().GetComponent<platform::Button>())
                b->onClick.Add([this, name = child->gameObject().name()] { OnLinkClicked(name); });
}

// Leaves the dialog standing; GameRoot, which sets the callback, destroys it after an agreement.
void PrivacyPanel::Answer(bool agree) {
    if (_callBack) _callBack(agree);
}

// Swaps the prefix, so "link_User" gives "panel_User". A name without the prefix, or one with no
// such node, gives null and the click does nothing.
platform::GameObject* PrivacyPanel::PageOf(std::string_view linkName) const {
    if (!linkName.starts_with(kLinkPrefix)) return nullptr;
    const std::string page = "panel_" + std::string(linkName.substr(kLinkPrefix.size()));
    platform::Transform* found = transform().Find(page);
    return found ? &found->gameObject() : nullptr;
}

void PrivacyPanel::OnLinkClicked(std::string_view linkName) {
    if (platform::GameObject* page = PageOf(linkName)) page->SetActive(true);
}

}  // namespace kaltor
