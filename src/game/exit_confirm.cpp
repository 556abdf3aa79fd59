/*
 * Builds, opens and answers the dialog that asks whether to leave the game. ShowExitConfirm makes
 * it from the template and hands it the callback; a click on either button destroys the dialog and
 * passes on the choice.
 */
#include "game/exit_confirm.h"

#include "game/screen_parts.h"

#include "platform/scene/game_object.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <utility>

namespace kaltor {

void ExitConfirm::Awake() {
    // Each handler keeps its own copy of the flag, as the loop's pair is gone by the time of a
    // click.
    for (auto [name, leave] : {std::pair{"button_Leave", true}, std::pair{"button_Stay", false}})
        if (platform::Transform* t = transform().Find(name))
            if (auto* b = t->gameObject().GetComponent<platform::Button>())
                b->onClick.Add([this, leave = leave] { Answer(leave); });
}

void ExitConfirm::Answer(bool leave) {
    // The callback moves to a local so that it outlives this component's member, and the member is
    // emptied so that a second click before the object is gone finds nothing to call.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    scene().Destroy(gameObject());
    if (answer) answer(leave);
}

void BuildExitConfirm(platform::GameObject& root) {
    using screen::Node;
    root.AddComponent<platform::RectTransform>().SetStretch();
    root.AddComponent<platform::Image>(screen::kShade);
    Node(root, "card", {.size = {560, 380}}).AddComponent<platform::Image>(screen::kCard);
    screen::Label(Node(root, "question", {.pos = {0, 70}, .size = {500, 130}}), LanguageKey::退出_0,
                  {.size = 40});
    screen::MakeButton(root, "button_Stay", {.pos = {-135, -90}, .size = {240, 96}}, LanguageKey::退出_1,
                       screen::kAccept);
    screen::MakeButton(root, "button_Leave", {.pos = {135, -90}, .size = {240, 96}}, LanguageKey::退出_2,
                       screen::kRefuse);
    // Staying is the safe answer: focused first, and what the back key gives.
    auto& focus = root.AddComponent<platform::FocusScope>();
    focus.defaultFocus = focus.backButton = "button_Stay";
    root.AddComponent<ExitConfirm>();
}

void ShowExitConfirm(platform::Scene& scene, std::function<void(bool leave)> answer) {
    platform::GameObject* canvas = scene.Find("Canvas");
    platform::GameObject* dialog =
        scene.Instantiate("UI/ExitConfirm", canvas ? &canvas->transform() : nullptr);
    auto* confirm = dialog ? dialog->GetComponent<ExitConfirm>() : nullptr;
    if (!confirm) {
        // Here the callback runs before this function returns, so a caller must have its own state
        // ready beforehand.
        if (answer) answer(true);
        return;
    }
    dialog->transform().SetAsLastSibling();
    confirm->Init(std::move(answer));
}

}  // namespace kaltor
