#pragma once
// The task widget on the main screen, laid out by the template "UI/TaskBar": the task's text, its
// progress, its reward, the claim button, the light of a task ready to claim, the target monster's
// icon and the cover of a level-locked task. It shows what its TaskChain holds and presses its claim.

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <array>
#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace kaltor {

class CoinUIDrop;
class TaskChain;
struct TaskMsg;

inline constexpr const char* kTaskBarTemplate = "UI/TaskBar";
inline constexpr const char* kTaskBarName = "TaskBar";

class TaskBar : public platform::Component {
public:
    // In progress, complete.
    std::array<platform::Color, 2> ringColors{platform::Color{0.56f, 0.64f, 0.78f, 1},
                                              platform::Color{1.0f, 0.84f, 0.29f, 1}};
    // Other rewards, a gem reward.
    std::array<platform::Color, 2> lightColors{platform::Color{1.0f, 0.84f, 0.29f, 0.4f},
                                               platform::Color{0.45f, 0.8f, 1.0f, 0.4f}};
    // Coin, gem.
    std::array<std::string, 2> icons_Award{"UI/coin", "UI/gem"};

    // Shows `chain` from now on; its claim button claims it. Called once, right after the bar is added.
    void Show(TaskChain& chain);

    // What is shown, for tests and the screenshot's description.
    const std::string& taskText() const;
    const std::string& progressText() const;
    bool lightShown() const;

protected:
    bool TicksEveryFrame() const override { return false; }
    void OnDestroy() override;

private:
    void Refresh();
    void ShowPaid(const TaskMsg& task);
    template <class T>
    T* Part(std::string_view path) const;

    TaskChain* chain_ = nullptr;
    platform::Text* text_TaskMsg = nullptr;
    platform::Text* text_Taskprogress = nullptr;
    platform::Text* text_Award = nullptr;
    platform::Image* icon_Ring = nullptr;
    platform::Image* icon_Target = nullptr;
    platform::Image* icon_Award = nullptr;
    platform::Image* image_light = nullptr;
    platform::Button* button_Clam = nullptr;
    platform::ObjectRef levelMask;
    platform::Text* unlockLevel = nullptr;
    CoinUIDrop* CoinUI = nullptr;  // the reward's flight from the reward icon
    std::vector<platform::Connection> listeners_;
};

}  // namespace kaltor
