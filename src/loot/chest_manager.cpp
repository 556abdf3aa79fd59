/*
 * Runs the pool of chests and the fall of their contents. Show takes a chest from `boxes` or
 * instantiates one; a touch makes it `current` and calls the screen hook; OpenCurrent opens it,
 * and the chest hands its drop plan back to Scatter. A chest that hides returns to the pool
 * through Release. ScreenOpened and ScreenClosed must come in pairs, since touches are ignored
 * between them and the current chest's clock stands still.
 */
#include "loot/chest_manager.h"

#include <algorithm>
#include <utility>

#include "core/game_manager.h"
#include "loot/drop_item_placing.h"
#include "loot/drop_manager.h"
#include "platform/input/input_system.h"
#include "platform/log.h"
#include "platform/random/random_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace kaltor {

namespace {

constexpr std::string_view kHeroTag = "Player";

}  // namespace

void ChestManager::Awake() {
    _instance = this;
}

void ChestManager::OnDestroy() {
    // Only the registered manager clears the entry, so an older one destroyed after a newer has
    // woken doesn't unregister it.
    if (!_instance || _instance == platform::Ref<ChestManager>(this)) _instance = {};
}

DropBox* ChestManager::TakeFree() {
    // Chests destroyed while pooled leave empty references; dropping them first means the loop
    // below can use each pointer unchecked.
    std::erase_if(boxes, [](const platform::Ref<DropBox>& box) { return !box; });
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
        DropBox* box = it->get();
        // A chest the hero touched keeps what it holds for its screen until it is opened.
        if (box == current.get() && !box->opened()) continue;
        // Erasing invalidates the iterator, which is harmless because the function returns right
        // after.
        boxes.erase(it);
        return box;
    }
    return nullptr;
}

DropBox* ChestManager::Show(const platform::Vec3& position, int level, int coin, int id, bool boss) {
    DropBox* box = TakeFree();
    if (!box) {
        platform::GameObject* made = scene().Instantiate(chestTemplate, &transform());
        box = made ? made->GetComponent<DropBox>() : nullptr;
        if (!box) {
            platform::LogOnce(
                platform::LogLevel::Error, "loot:chest-template",
                fmt::format("the chest template '{}' {}, so chests drop their contents at "
                            "once; add it under content/Templates with a DropBox component",
                            chestTemplate, made ? "has no DropBox component" : "is not registered"));
            // Without this, each failed call would leave one more useless object under the
            // manager.
            if (made) scene().Destroy(*made);
            // The same two steps a real chest goes through, filling and then opening, done at once
            // so that the kill still pays out.
            PlaceDropPlan(
                DropManager::PlanChestOpen(DropManager::FillChest(level, coin, id, boss), position));
            return nullptr;
        }
    }
    box->Show(position, level, coin, id, boss);
    return box;
}

void ChestManager::Touched(DropBox& box) {
    if (screenUp_) return;
    // Both fields are set before the hook runs, because the screen it opens reads them.
    current = &box;
    isboss = box.isboss;
    if (hooks.openChestScreen) hooks.openChestScreen();
}

void ChestManager::ScreenOpened() {
    screenUp_ = true;
    if (DropBox* box = current.get()) box->HoldHide();
}

void ChestManager::ScreenClosed() {
    screenUp_ = false;
    if (DropBox* box = current.get()) box->ResumeHide();
}

bool ChestManager::OpenCurrent() {
    DropBox* box = current.get();
    return box && box->Open();
}

void ChestManager::Release(DropBox& box) {
    platform::Ref<DropBox> ref(&box);
    // A chest listed twice could be handed out for two kills, the second Show pulling it away from
    // the first place.
    if (std::find(boxes.begin(), boxes.end(), ref) == boxes.end()) boxes.push_back(ref);
}

void ChestManager::Scatter(DropPlan plan) {
    DropPlan equipment;
    DropPlan coins;
    DropPlan rest;
    for (DropEntry& entry : plan) {
        DropPlan& into = entry.kind == DropKind::equipment ? equipment
                         : entry.kind == DropKind::coin    ? coins
                                                           : rest;
        into.push_back(std::move(entry));
    }
    PlaceDropPlan(rest);
    if (!gameObject().activeInHierarchy()) {
        // No frames to spread them over: everything falls now.
        PlaceDropPlan(equipment);
        PlaceDropPlan(coins);
        return;
    }
    // The routine outlives this call, so it gets the lists by value and owns them.
    StartRoutine(ScatterOverFrames(std::move(equipment), std::move(coins)));
}

platform::Routine ChestManager::ScatterOverFrames(DropPlan equipment, DropPlan coins) {
    // The longer list sets the length: 3 pieces of equipment and 5 coins take five frames, the
    // last two dropping a coin only. Two empty lists end the routine at once.
    const std::size_t frames = std::max(equipment.size(), coins.size());
    for (std::size_t i = 0; i < frames; ++i) {
        if (i > 0) co_await platform::NextFrame();
        if (i < equipment.size()) PlaceDropEntry(equipment[i]);
        if (i < coins.size()) PlaceDropEntry(coins[i]);
    }
}

void ChestManager::Update() {
    const GameManager* game = GameManager::_instance;
    // The developer key works only while a game manager exists and has isGM set.
    if (!game || !game->isGM) return;
    const auto* input = engine().system<platform::InputSystem>();
    if (input && input->GetKeyDown(kDeveloperKey)) StartRoutine(DeveloperDrops());
}

platform::Routine ChestManager::DeveloperDrops() {
    auto* randomSystem = engine().system<platform::RandomSystem>();
    for (int i = 0; i < kDeveloperDraws; ++i) {
        if (i > 0) co_await platform::NextFrame();
        const int id = DropManager::GetBossBoxEquip2(kDeveloperLevel);
        // Looked up again for each draw, since the hero may have gone during the wait for the next
        // frame.
        platform::GameObject* hero = scene().FindWithTag(kHeroTag);
        // A skipped draw still counts, so the ten draws can place fewer than ten pieces.
        if (id < DropItem::kLowestBagEquipmentId || !hero || !randomSystem) continue;
        platform::RandomSource& random = randomSystem->source();
        const float dx = random.Range(-kDeveloperScatter, kDeveloperScatter);
        const float dz = random.Range(-kDeveloperScatter, kDeveloperScatter);
        PlaceEquipment(hero->transform().position() + platform::Vec3(dx, 0.0f, dz), id);
    }
}

}  // namespace kaltor
