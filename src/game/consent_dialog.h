#pragma once
// The consent dialog of the first run: agree or refuse the user and privacy agreements, with the two
// full texts one click away.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <functional>
#include <string_view>

namespace kaltor {

class PrivacyPanel : public platform::Component {
public:
    // Called with true when the player agrees, false when they refuse.
    void Init(std::function<void(bool)> callBack) { _callBack = std::move(callBack); }
    // A link of the agreement text was clicked; its text names the page to show.
    void OnLinkClicked(std::string_view linkText);

    platform::ObjectRef panel_User, panel_Privacy;

protected:
    void Awake() override;

private:
    void Answer(bool agree);
    std::function<void(bool)> _callBack;
};

}  // namespace kaltor
