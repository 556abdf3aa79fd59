#include "tools/autoplay/world_snapshot.h"

#include "combat/player_controller.h"
#include "core/game_manager.h"
#include "enemies/enemy.h"
#include "enemies/enemy_manager.h"
#include "loot/drop_manager.h"
#include "progress/player_message.h"
#include "progress/set_info.h"
#include "tools/autoplay/room_foes.h"
#include "world/home_re_hp.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace kaltor::autoplay {

using platform::Vec3;

WorldReader::WorldReader() {
    // The handler captures this reader, so the reader must stay at its address while died_ is
    // connected.
    died_ = DropManager::EnemyDieAction.AddScoped([this](int) { ++kills_; });
}

Snapshot WorldReader::Read(platform::Scene& scene) {
    Snapshot s;
    ReadInto(scene, s);
    return s;
}

void WorldReader::ReadInto(platform::Scene& scene, Snapshot& s) {
    s.kills = kills_;
    s.level = SetInfo::PlayerLevel();
    s.graph = rooms_.Read();
    s.coins = SetInfo::Coin_Count();
    // The snapshot is reused from frame to frame: what is not read this time goes back to its default.
    s.hero = Vec3(0.0f);
    s.hp = 0;
    s.maxHp = 0;
    s.heroDead = false;
    s.canAct = true;
    if (PlayerController* hero = PlayerController::_instance) {
        s.hero = hero->transform().position();
        s.hp = hero->curryHp;
        s.maxHp = hero->maxHP;
        s.heroDead = hero->isdie;
    } else {
        s.canAct = false;
    }
    if (GameManager* gm = GameManager::_instance) {
        if (gm->mStatus == GameManager::GameStatus::relife) s.heroDead = true;
        if (gm->IsAniming()) s.canAct = false;
    }
    s.attackDistance = PlayerMessage::Attack_Distance();
    s.strength = ReadHeroStrength();
    s.monsters.clear();
    s.monsterLife.clear();
    s.monsterFoes.clear();
    for (platform::GameObject* o : scene.FindGameObjectsWithTag(kEnemyTag)) {
        if (!o->activeInHierarchy()) continue;
        const Enemy* e = o->GetComponent<Enemy>();
        if (e && !e->isDie && e->InPlay()) {
            s.monsters.push_back(o->transform().position());
            s.monsterLife.push_back(e->LifeFraction());
            s.monsterFoes.push_back(Foe{e->hp, e->Attack, e->AttackTime, e->isBoss});
        }
    }
    // The tables do not change in play: read once per enemy manager, again now and then while empty.
    const EnemyManager* manager = EnemyManager::Instance();
    if (manager != foesManager_ || (foes_.empty() && --readsUntilFoes_ <= 0)) {
        foes_ = ReadRoomFoes();
        foesManager_ = manager;
        readsUntilFoes_ = 60;
    }
    if (s.roomFoes != foes_) s.roomFoes = foes_;
    // A search of every component: done once, or once a second while the zone is not there yet.
    if (!healZone_.get() && --readsUntilLook_ <= 0) {
        healZone_ = scene.FindObjectOfType<HomeReHp>();
        readsUntilLook_ = 60;
    }
    s.healZone.reset();
    if (const HomeReHp* zone = healZone_.get()) s.healZone = zone->transform().position();
}

}  // namespace kaltor::autoplay
