/*
 * Reads the game's tables and the hero's current sheet into the plain numbers the fight odds work
 * with. Foes are listed by room at the level each spawn point gives; the hero's damage is an
 * average over crits. Until the enemy manager and its room table are there the list is empty,
 * which looks the same as rooms without monsters.
 */
#include "tools/autoplay/room_foes.h"

#include <algorithm>

#include "data/monster_table.h"
#include "enemies/enemy_manager.h"
#include "progress/player_message.h"

namespace kaltor::autoplay {

namespace {

// The monsters' attack cycle shortens at these levels (Enemy::InitEnemy).
float SecondsPerBlow(float attackRate, int level) {
    // An attack rate of 3 stays 3 up to level 9, becomes 2.4 from 10 to 18 and 2.1 from 19 on.
    if (level > 18) return attackRate * 0.7f;
    if (level >= 10) return attackRate * 0.8f;
    return attackRate;
}

}  // namespace

std::vector<std::vector<Foe>> ReadRoomFoes() {
    std::vector<std::vector<Foe>> byRoom;
    EnemyManager* manager = EnemyManager::Instance();
    if (!manager) return byRoom;
    const std::vector<RoomMessage>& table = manager->rooms.roomMessages;
    if (table.empty()) return byRoom;  // not read yet
    // Table entry i describes room i + 1, hence the extra slot; index 0 stays without foes.
    byRoom.resize(table.size() + 1);
    for (size_t i = 0; i < table.size(); ++i) {
        for (const MonsterPoints& point : table[i].points) {
            const bool big = point.monsterType != EnemyType::def;
            const Monster* record = MonsterInfo::GetMonsterByID(big ? kBossMonsterID : kNormalMonsterID);
            if (!record) continue;
            // Scaling works on a copy, so the shared table record keeps its values for the next
            // point.
            Monster scaled = *record;
            scaled.SetLevel(point.monsterLevel);
            Foe foe;
            foe.life = scaled.Hp;
            foe.blow = scaled.Attack;
            foe.big = big;
            if (const EnemyMessage* kind = manager->GetEnemyByID(point.monsterID))
                foe.secondsPerBlow = SecondsPerBlow(kind->attackRate, point.monsterLevel);
            byRoom[i + 1].push_back(foe);
        }
    }
    return byRoom;
}

HeroStrength ReadHeroStrength() {
    HeroStrength hero;
    hero.maxLife = PlayerMessage::HP_Max();
    const float crit = std::clamp(PlayerMessage::Crit(), 0.0f, 1.0f);
    // The gain is what a crit adds beyond a normal hit, never below zero. A crit chance of 0.25 at
    // 1.8 times damage averages to a factor of 1.2.
    const float critGain = std::max(0.0f, PlayerMessage::Crit_Damage() - 1.0f);
    hero.damagePerSecond = PlayerMessage::Attack() * PlayerMessage::Attack_Speed() * (1.0f + crit * critGain);
    hero.armour = PlayerMessage::Miss_Hurt();
    return hero;
}

}  // namespace kaltor::autoplay
