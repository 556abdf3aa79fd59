#include "play_state.h"

#include "combat/player_controller.h"
#include "core/game_context.h"
#include "core/game_manager.h"
#include "core/game_object_pool.h"
#include "enemies/enemy.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_spawner.h"
#include "loot/drop_item.h"
#include "loot/drop_manager.h"
#include "progress/set_info.h"
#include "story/npc_roster_state.h"
#include "story/offline_earners_query.h"
#include "story/task_tool.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <fmt/format.h>
#include <bit>
#include <cstdint>
#include <string>

namespace kaltor::app {

PlayState::PlayState() {
    // Both handlers capture this, so the object must stay at the address where it was built for as
    // long as they are connected.
    dieConnection_ = DropManager::EnemyDieAction.AddScoped([this](int) { ++kills_; });
    creditConnection_ = DropItem::OnCredited.AddScoped([this](DropType type, int id, int amount) {
        if (type == DropType::coin) creditedCoins_ += amount;
        // Gems have no drop type of their own here: they come as type other and are told apart by
        // item id. Other items change no total.
        if (type == DropType::other && id == kGemItemId) creditedGems_ += amount;
        if (type == DropType::exp) creditedExp_ += amount;
    });
}

void PlayState::Fill(GameState& state) const {
    state.kills = kills_;
    state.extra["creditedCoins"] = std::to_string(creditedCoins_);
    state.extra["creditedGems"] = std::to_string(creditedGems_);
    state.extra["creditedExp"] = std::to_string(creditedExp_);
    // The day's free-reward and drop counters, in the order the start of a day zeroes them.
    state.extra["dayCounters"] =
        fmt::format("[{},{},{},{},{},{},{}]", SetInfo::BoxPlusCount(), SetInfo::RollCount(),
                    SetInfo::BossDrop(), SetInfo::EnemyDropCount(), SetInfo::FreeExpCount(),
                    SetInfo::FreeCoinCount(), SetInfo::FreeRollCount());
    if (GameManager::_instance) {
        const long long total =
            GameManager::ExperienceToReach(SetInfo::PlayerLevel()) + SetInfo::Experience();
        state.extra["expTotal"] = std::to_string(total);
    }
    if (EnemyManager* enemies = EnemyManager::Instance()) {
        std::string open = "[";
        for (const RoomData& r : enemies->unlockMsg)
            if (r.isunlocked()) open += (open.size() > 1 ? "," : "") + std::to_string(r.id);
        state.extra["openRooms"] = open + "]";
        // Boss points counting down, by drop id: what their "Next Boss" labels show, in seconds.
        std::string timers = "{";
        for (EnemySpwaner* point : enemies->AllPoints())
            if (point->enemyType == EnemyType::boss && !point->canCreat && point->timer > 0)
                timers +=
                    fmt::format("{}\"{}\":{}", timers.size() > 1 ? "," : "", point->dropID, point->timer);
        state.extra["bossTimers"] = timers + "}";
    }
    // The feature characters (unlocked, talked to) and the offline earners (what a contact pays now).
    state.extra["npcs"] = NpcStateJson();
    state.extra["offline"] = OfflineEarnersJson();
    state.extra["task"] = TaskStateJson();
    if (PlayerController* hero = PlayerController::_instance) {
        state.hp = hero->curryHp;
        state.maxHp = hero->maxHP;
        state.pos = hero->transform().position();
    }
    if (GameManager* gm = GameManager::_instance) state.room = std::to_string(gm->currentRoom());
    if (!GameContext::bound()) return;
    platform::Scene& scene = GameContext::engine().scene();
    int alive = 0;
    // Where the live monsters stand, folded into one number, so a script can tell that none moved.
    uint64_t spots = 1469598103934665603ull;
    auto fold = [&spots](float v) { spots = (spots ^ std::bit_cast<uint32_t>(v)) * 1099511628211ull; };
    for (platform::GameObject* o : scene.FindGameObjectsWithTag(kEnemyTag))
        if (o->activeInHierarchy() && o->GetComponent<Enemy>()) {
            ++alive;
            const platform::Vec3 at = o->transform().position();
            fold(at.x);
            fold(at.z);
        }
    state.monsters = alive;
    state.extra["monsterSpots"] = fmt::format("\"{:016x}\"", spots);
    // Pooled pickups lie under the pool's object, not at the root: every active one counts.
    int lying = 0;
    for (platform::GameObject* root : scene.RootObjects())
        if (root->activeInHierarchy())
            lying += static_cast<int>(root->GetComponentsInChildren<DropItem>().size());
    state.pickups = lying;
    // How much the pools and the scene hold: a long run must keep both bounded.
    if (GameObjectPool* pool = GameObjectPool::Instance()) {
        size_t pooled = 0;
        for (const auto& [key, objects] : pool->cache) pooled += objects.size();
        state.extra["pooled"] = std::to_string(pooled);
    }
    state.extra["objects"] = std::to_string(scene.ObjectCount());
}

}  // namespace kaltor::app
