#pragma once
// The in-game confirm of the store's exit dialog ("UI/ExitConfirm"): asks whether to leave, over
// every screen and the world, answers once and is gone.

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

#include <functional>

namespace kaltor {

class ExitConfirm : public platform::Component {
public:
    void Init(std::function<void(bool leave)> answer) { answer_ = std::move(answer); }

protected:
    void Awake() override;

private:
    void Answer(bool leave);
    std::function<void(bool)> answer_;
};

// The dialog's look, on the template's root.
void BuildExitConfirm(platform::GameObject& root);

// Opens "UI/ExitConfirm" as the canvas's last child, answering true for leave and false for stay.
// Without the template the close request stands, as a window's close button would.
void ShowExitConfirm(platform::Scene& scene, std::function<void(bool leave)> answer);

}  // namespace kaltor
