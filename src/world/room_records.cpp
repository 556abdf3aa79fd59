/*
 * Finds, reads and pays room records by list position, and finds the hero object. A payment is
 * written through SetInfo first and then copied into the enemy manager's list, which is the one
 * RoomRecordAt reads.
 */
#include "world/room_records.h"

#include "combat/player_controller.h"
#include "core/game_manager.h"
#include "enemies/enemy_manager.h"
#include "progress/set_info.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace kaltor {

int RoomRecordIndex(const std::vector<RoomData>& list, int roomId) {
    // The first match wins if an id occurs twice. With ids 2, 3, 5, room 5 gives position 2 and
    // room 4 gives -1.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == roomId) return static_cast<int>(i);
    return -1;
}

std::optional<RoomData> RoomRecordAt(int index) {
    EnemyManager* manager = EnemyManager::Instance();
    if (!manager || index < 0 || static_cast<size_t>(index) >= manager->unlockMsg.size()) return std::nullopt;
    // The caller gets a copy, so it must read again after a payment to see the new amount.
    return manager->unlockMsg[static_cast<size_t>(index)];
}

bool PayIntoRoom(int index, int coins) {
    EnemyManager* manager = EnemyManager::Instance();
    if (!manager) {
        platform::LogError(
            "{} coins were to be paid into room list position {}, but there is no enemy manager holding "
            "the room list; the coins are kept; create the enemy manager before the doors",
            coins, index);
        return false;
    }
    // The saved list is the one the manager copied at Init (same default text), already held.
    const std::vector<RoomData>& saved = SetInfo::GetRoom(manager->unlockData);
    if (index < 0 || static_cast<size_t>(index) >= saved.size()) {
        platform::LogError(
            "{} coins were to be paid into room list position {}, but the saved room list holds {} "
            "records; the coins are kept; check that the room's newID comes from the unlock list",
            coins, index, saved.size());
        return false;
    }
    SetInfo::AddRoomCoin(index, coins);
    const size_t at = static_cast<size_t>(index);
    // This reads `saved` after the payment, so it must still refer to the live list. The manager's
    // list may be shorter, hence its own bounds test.
    if (at < manager->unlockMsg.size()) manager->unlockMsg[at] = saved[at];
    return true;
}

platform::GameObject* FindHero(platform::Scene& scene) {
    if (PlayerController* hero = PlayerController::_instance) return &hero->gameObject();
    if (GameManager* gm = GameManager::_instance)
        if (platform::GameObject* player = gm->player.get()) return player;
    // A game manager whose player is not set also ends up here.
    return scene.FindWithTag(kHeroTag);
}

}  // namespace kaltor
