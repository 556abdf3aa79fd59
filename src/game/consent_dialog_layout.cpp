// The consent dialog's look: the card, and the two agreement pages that cover the whole screen.

#include "game/consent_dialog.h"
#include "game/screen_parts.h"

#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kaltor {

namespace {

using screen::MakeButton;
using screen::Node;

struct Page {
    const char* name;
    const char* close;
    LanguageKey title;
    LanguageKey text;
};

void BuildPage(platform::GameObject& root, const Page& page) {
    platform::GameObject& p = Node(root, page.name, {.stretch = true});
    p.AddComponent<platform::Image>(screen::kCard);
    screen::Label(Node(p, "title", {.anchor = {0.5f, 1}, .pos = {0, -110}, .size = {620, 80}}), page.title,
                  {.size = 44, .wrap = false});
    screen::Label(Node(p, "text", {.pos = {0, 40}, .size = {620, 820}}), page.text,
                  {.size = 28, .align = platform::TextAlignment::UpperLeft});
    MakeButton(p, page.close, {.anchor = {0.5f, 0}, .pos = {0, 120}, .size = {280, 96}}, LanguageKey::主页_43,
               screen::kAccept);
    // A page over the dialog keeps the keys while it is open; back closes it.
    auto& focus = p.AddComponent<platform::FocusScope>();
    focus.defaultFocus = focus.backButton = page.close;
}

}  // namespace

void BuildConsentDialog(platform::GameObject& root) {
    root.AddComponent<platform::RectTransform>().SetStretch();
    root.AddComponent<platform::Image>(screen::kShade);  // the world behind takes no touches
    // The answers sit directly under the dialog, so "PrivacyPanel/button_Clam" names the agree button.
    Node(root, "card", {.size = {640, 840}}).AddComponent<platform::Image>(screen::kCard);
    screen::Label(Node(root, "title", {.pos = {0, 335}, .size = {580, 70}}), LanguageKey::隐私_0,
                  {.size = 44, .wrap = false});
    screen::Label(Node(root, "body", {.pos = {0, 150}, .size = {560, 270}}), LanguageKey::隐私_1,
                  {.size = 28, .align = platform::TextAlignment::UpperLeft});
    platform::GameObject& links = Node(root, "hyperlink", {.pos = {0, -50}, .size = {580, 80}});
    MakeButton(links, "link_User", {.anchor = {0.25f, 0.5f}, .size = {270, 70}}, LanguageKey::隐私_2,
               screen::kLink, 28);
    MakeButton(links, "link_Privacy", {.anchor = {0.75f, 0.5f}, .size = {270, 70}}, LanguageKey::隐私_3,
               screen::kLink, 28);
    MakeButton(root, "button_Canel", {.pos = {-145, -290}, .size = {260, 96}}, LanguageKey::隐私_4,
               screen::kRefuse);
    MakeButton(root, "button_Clam", {.pos = {145, -290}, .size = {260, 96}}, LanguageKey::隐私_5,
               screen::kAccept);
    // The player must choose: Agree is focused first and the back key does nothing here.
    root.AddComponent<platform::FocusScope>().defaultFocus = "button_Clam";
    BuildPage(root, {"panel_User", "button_Close_User", LanguageKey::隐私_2, LanguageKey::隐私_6});
    BuildPage(root, {"panel_Privacy", "button_Close_Privacy", LanguageKey::隐私_3, LanguageKey::隐私_7});
    root.AddComponent<PrivacyPanel>();
}

}  // namespace kaltor
