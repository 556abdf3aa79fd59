#pragma once
// The consent dialog of the first run: agree or refuse the user and privacy agreements, with the two
// full texts one click away.
//
// Its links are the buttons under "hyperlink"; the link "link_X" opens the page "panel_X" (its
// close button "panel_X/button_Close_X"). The words on a link play no part, so every translation
// opens the same page.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <functional>
#include <string_view>

namespace platform {
class GameObject;
}

namespace kaltor {

class PrivacyPanel : public platform::Component {
public:
    // Called with true when the player agrees, false when they refuse.
    void Init(std::function<void(bool)> callBack) { _callBack = std::move(callBack); }
    // The link node `linkName` ("link_User") was pressed: shows its page.
    void OnLinkClicked(std::string_view linkName);

    platform::ObjectRef panel_User, panel_Privacy;

protected:
    void Awake() override;

private:
    void Answer(bool agree);
    platform::GameObject* PageOf(std::string_view linkName) const;
    std::function<void(bool)> _callBack;
};

// Builds the dialog on `root` (the template "UI/PrivacyPanel"): the card with its title, text,
// links and answers, and the two agreement pages over it, hidden until a link opens one.
void BuildConsentDialog(platform::GameObject& root);

}  // namespace kaltor
