/*
 * Draws the current task of a TaskChain into the widgets of the bar. Show looks the widgets up
 * once and subscribes to the chain; after that Refresh redraws everything from the chain whenever
 * the chain or the language changes, so no task state is kept here. A click goes the other way,
 * into the chain's Claim, and comes back as a paid event for the flying icons and then a change
 * event for the next task.
 */
#include "story/task_bar.h"

#include "core/language_manager.h"
#include "loot/coin_ui_drop.h"
#include "progress/equipment_manager.h"
#include "story/task_chain.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

namespace kaltor {

namespace {

const platform::Color kWhite{1, 1, 1, 1};
const platform::Color kGreen{0.35f, 0.9f, 0.4f, 1};
// Returned by reference when a text widget is missing, so it has to outlive the call.
const std::string kNothing;

// A widget the template lacks stays null and is skipped here; SetActive runs only when the state
// really differs.
void ShowNode(platform::Component* part, bool shown) {
    if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

void SetText(platform::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

// Looks the path up from the bar's own node. A missing node and a node without a T end the same
// way: a logged error and null, which the later code skips, so the rest of the bar still works.
template <class T>
T* TaskBar::Part(std::string_view path) const {
    platform::Transform* node = transform().Find(path);
    T* part = node ? node->gameObject().GetComponent<T>() : nullptr;
    if (!part)
        platform::LogError(
            "The task bar has no \"{}\", so part of the task is not shown; check content/Templates/{}.json",
            path, kTaskBarTemplate);
    return part;
}

void TaskBar::Show(TaskChain& chain) {
    chain_ = &chain;
    text_TaskMsg = Part<platform::Text>("text_TaskMsg");
    text_Taskprogress = Part<platform::Text>("text_Taskprogress");
    text_Award = Part<platform::Text>("text_Award");
    icon_Ring = Part<platform::Image>("icon_Ring");
    icon_Target = Part<platform::Image>("icon_Ring/icon_Target");
    icon_Award = Part<platform::Image>("icon_Award");
    image_light = Part<platform::Image>("image_light");
    button_Clam = Part<platform::Button>("button_Clam");
    unlockLevel = Part<platform::Text>("levelMask/unlockLevel");
    CoinUI = Part<CoinUIDrop>("icon_Award/CoinUI");
    if (platform::Transform* mask = transform().Find("levelMask")) levelMask = &mask->gameObject();

    // Dropping the old connections first keeps a second call from refreshing twice per event or
    // claiming twice per click.
    listeners_.clear();
    listeners_.push_back(chain.OnChanged.AddScoped([this] { Refresh(); }));
    listeners_.push_back(chain.OnPaid.AddScoped([this](const TaskMsg& task) { ShowPaid(task); }));
    listeners_.push_back(LanguageManager::OnLanguageConfigFinish.AddScoped([this] { Refresh(); }));
    if (button_Clam)
        listeners_.push_back(button_Clam->onClick.AddScoped([this] {
            // Claim itself refuses an unfinished or locked task, so the button is never disabled
            // here.
            if (chain_) chain_->Claim();
        }));
    Refresh();
}

void TaskBar::Refresh() {
    if (!chain_) return;
    const std::optional<TaskMsg>& task = chain_->task();
    // Without a task the whole bar is hidden, but its connections stay, so a later change event
    // can show it again.
    if (!task) {
        if (gameObject().activeSelf()) gameObject().SetActive(false);
        return;
    }
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    const bool locked = chain_->needUnlock();
    if (platform::GameObject* mask = levelMask.get(); mask && mask->activeSelf() != locked)
        mask->SetActive(locked);
    SetText(unlockLevel, chain_->LevelCoverText());
    ShowNode(icon_Award, !locked);
    ShowNode(icon_Target, !locked && task->taskType == TaskType::击杀指定怪物);
    // Under the level cover the texts are blanked, or those of the previous task would stay in the
    // widgets.
    if (locked) {
        ShowNode(image_light, false);
        SetText(text_TaskMsg, "");
        SetText(text_Taskprogress, "");
        SetText(text_Award, "");
        return;
    }
    const bool complete = task->Complete();
    if (icon_Ring) icon_Ring->color = ringColors[complete ? 1 : 0];
    if (image_light) image_light->color = lightColors[task->awardType == TaskAwardType::钻石 ? 1 : 0];
    ShowNode(image_light, complete);
    if (icon_Target) icon_Target->sprite = "Enemy/icon/" + task->targetIcon;
    if (icon_Award) {
        if (task->awardType == TaskAwardType::装备) {
            const Equipment* item = EquipmentManager::GetEquipmentDataByID(task->awardID);
            icon_Award->sprite = item ? "Bag/" + item->icon_Name : std::string();
        } else {
            icon_Award->sprite = icons_Award[task->awardType == TaskAwardType::钻石 ? 1 : 0];
        }
    }
    SetText(text_Award, fmt::format("{}", task->awardCount));
    SetText(text_TaskMsg, LanguageManager::GetTextByKey(task->taskDes));
    SetText(text_Taskprogress, fmt::format("{}/{}", task->curryCount, task->targetCount));
    if (text_Taskprogress) text_Taskprogress->color = complete ? kGreen : kWhite;
}

// An item reward matches neither kind and gets no flight. The chain raises this before it switches
// tasks, so the bar still shows the task that paid.
void TaskBar::ShowPaid(const TaskMsg& task) {
    // Only the picture of the reward: the chain has paid it already.
    constexpr int kIcons = 10;
    if (!CoinUI) return;
    if (task.awardType == TaskAwardType::金币) CoinUI->AddCoin(kIcons);
    if (task.awardType == TaskAwardType::钻石) CoinUI->AddGem(kIcons);
}

const std::string& TaskBar::taskText() const {
    return text_TaskMsg ? text_TaskMsg->text : kNothing;
}

const std::string& TaskBar::progressText() const {
    return text_Taskprogress ? text_Taskprogress->text : kNothing;
}

bool TaskBar::lightShown() const {
    return image_light && image_light->gameObject().activeSelf();
}

// The handlers capture this, so they must be disconnected before the bar is gone.
void TaskBar::OnDestroy() {
    listeners_.clear();
}

}  // namespace kaltor
